// Plays the real game on a real store file until the first level is complete, prints "complete" and
// then goes on running frames on the level complete view, as a player who leaves the game open would.
// RecordKillTest kills it there with SIGKILL: nothing is paused or quit, so whatever the next start
// finds was written while the game ran.
//
//   level_player STORE_FILE DATA_DIR OVERLAY_DIR

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameSession.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/GameData.h"

#include "board_player.h"

#include <cstdio>

namespace {

enum ExitCode { kBadArguments = 2, kOpenFailed = 3, kNotCleared = 4, kNotCompleted = 5 };

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: level_player STORE_FILE DATA_DIR OVERLAY_DIR\n");
        return kBadArguments;
    }
    engine::Log::SetConsoleEnabled(false);
    auto store = engine::SqlitePreferencesStore::Open(argv[1]);
    if (!store) {
        return kOpenFailed;
    }
    engine::Runtime runtime;
    runtime.store = store.get();
    runtime.random.Seed(1);
    game::GameSession session(runtime, game::GameData::Load(engine::DataFiles(argv[2], argv[3])));
    session.StepSeconds(3.0f);
    if (!board_player::ClearBoard(session)) {
        return kNotCleared;
    }
    auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    for (int frame = 0; levels.state != game::levels::EnumLevelState::LevelComplete; ++frame) {
        if (frame > 600) {
            return kNotCompleted;
        }
        session.Step();
    }
    std::printf("complete\n");
    std::fflush(stdout);
    for (;;) {
        session.Step();
    }
}
