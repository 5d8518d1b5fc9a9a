// The tourney's frame costs on a 300-item board (50 groups of six) on real physics:
//  BM_WeekCatchUpFrame  the one frame in which the opponent makes up a week away (the clock moved
//                       a week between two of its once-a-second checks): its passes pair items
//                       straight from the box until one finds nothing, far fewer than the week's
//                       60,480 at pace 6, so the frame stays short;
//  BM_LevelFrame        a frame of the settled board as a classic level (tourney:0), as a tourney
//                       whose opponent steps every half second but takes nothing (tourney:2: its
//                       steps walk the item list and the heap stays asleep), and as one whose
//                       opponent takes an item at every step (tourney:1: each take wakes the heap
//                       and its matches play their effects).
// Run a release build: build/bench/bench/tourney_bench
// A board of another size, a tourney that does not run or a catch-up that takes nothing stops the
// bench with an error: its figures would not be the ones named.

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kItems = 300;

// The built-in data with every start level a board of 300 items in groups of six, from every theme.
game::GameData Data(int pace, float take) {
    auto data = game::GameData::Load(engine::DataFiles(TT_DATA_DIR));
    game::levels::LevelSettings level;
    for (int tag = 1; tag <= 14; ++tag) {
        level.itemTags.push_back(static_cast<game::items::EnumItemTag>(tag));
        level.chances.push_back(1.0f);
    }
    level.copiesCountList = {{6, kItems / 6}};
    for (auto& start : data.levels.startLevels) {
        start = level;
    }
    data.timer.secondsPerItemPair = 3600.0f;
    for (auto& row : data.tourney.difficulties) {
        row.opponentPairsInMinute = pace;
    }
    data.tourney.aiDelayAtStart = pace == 6 ? 100000.0f : 0.0f;
    data.tourney.aiDelayRange = 0.0f;
    data.tourney.aiMoveItemToHolePercent = take;
    data.tourney.aiMistakePercent = 0.0f;
    return data;
}

// A returning player with tourneys unlocked, in a level of the 300-item board: a tourney entered
// for free through its buttons, or a classic level; the heap settled.
struct Level {
    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    std::unique_ptr<game::GameSession> session;

    Level(bool tourney, int pace, float take = 100.0f) {
        engine::Log::SetConsoleEnabled(false);
        runtime.store = &store;
        auto data = Data(pace, take);
        const nlohmann::json record = {{"dataVersion", data.store.dataVersion},
                                       {"completeLevelsCount", 3},
                                       {"sessionsCount", 2},
                                       {"playerName", "Bench"}};
        store.SetString(data.store.preferencesKey, record.dump());
        session = std::make_unique<game::GameSession>(runtime, std::move(data));
        session->StepFrames(2);
        auto& scene = session->Scene();
        auto& levels = *scene.Find<game::levels::LevelsFeature>();
        if (tourney) {
            auto& refs = scene.Find<game::tourney::TourneyFeature>()->refs;
            refs.openTourneyBtn->OnClick.Raise();
            refs.tourneyRewardPreviewRefs.startForFreeBtn->OnClick.Raise();
        } else {
            levels.StartClassic();
        }
        session->StepSeconds(4.0f);
        const auto made = scene.Find<game::items::ItemsFeature>()->items.size();
        if (levels.state != game::levels::EnumLevelState::Running ||
            levels.currentLevelVsOpponent != tourney || made != static_cast<size_t>(kItems)) {
            throw std::runtime_error("the bench's level does not run with its 300 items");
        }
    }
    game::tourney::TourneyFeature& Tourney() {
        return *session->Scene().Find<game::tourney::TourneyFeature>();
    }
};

void BM_WeekCatchUpFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Level level(true, 6);
        auto& tourney = level.Tourney();
        // Right after a check, the clock moves a week; the next check makes the week up.
        const double reference = tourney.catchUpReferenceUtc;
        while (tourney.catchUpReferenceUtc == reference) {
            level.session->Step();
        }
        level.runtime.clock.SetUtc(level.runtime.clock.UtcNow().AddSeconds(7 * 24 * 3600.0));
        const double checked = tourney.catchUpReferenceUtc;
        double worst = 0.0;
        state.ResumeTiming();
        while (tourney.catchUpReferenceUtc == checked) {
            const auto start = Clock::now();
            level.session->Step();
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        }
        state.PauseTiming();
        if (tourney.OpponentScore() == 0) {
            state.SkipWithError("the catch-up took nothing: it measured no week");
            return;
        }
        state.counters["catchUpFrameMs"] =
            benchmark::Counter(worst * 1000.0, benchmark::Counter::kAvgIterations);
        state.counters["pairs"] = tourney.OpponentScore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WeekCatchUpFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    const bool tourney = state.range(0) != 0;
    Level level(tourney, 60, state.range(0) == 2 ? 0.0f : 100.0f);
    for (auto _ : state) {
        level.session->Step();
    }
    if (tourney && level.Tourney().opponentNextStepAt < 0) {
        state.SkipWithError("the opponent stopped during the run");
    }
}
// Ten seconds of frames: 20 opponent steps in a tourney.
BENCHMARK(BM_LevelFrame)
    ->Arg(0)
    ->Arg(2)
    ->Arg(1)
    ->ArgName("tourney")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
