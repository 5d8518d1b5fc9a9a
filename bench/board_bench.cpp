// The board's frame cost on real physics. For boards of 90, 150 and 300 items:
//  (a) one full frame (input, game logic, tweens, physics) while the heap falls, against bare Bullet
//      stepping the same bodies, never sleeping;
//  (b) one full frame once the heap has settled;
//  (c) the time to start a level (generation and spawning);
//  (d) the resident memory of the process.
// Each board is the second level of the bench's data, played by a player who has finished the first
// (the tutorial's, which a new player meets with its own few models). A board of another size stops
// the bench with an error: its figures would not be the ones named.
// Run a release build: build/bench/bench/board_bench
// Usage: board_bench [--falling N] [--settled N] [--starts N] [--settle-seconds S]
//   --falling         frames timed while the heap falls (default 90)
//   --settled         frames timed once it has settled (default 600)
//   --starts          level starts timed (default 5)
//   --settle-seconds  game seconds the heap gets to come to rest (default 20)

#include "BareBulletWorld.h"

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/lobby/TutorialFeature.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

struct Options {
    int fallingFrames = 90;
    int settledFrames = 600;
    int starts = 5;
    float settleSeconds = 20.0f;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (i + 1 >= argc) {
            throw std::runtime_error(key + " needs a value");
        }
        const std::string value = argv[i + 1];
        if (key == "--falling") {
            o.fallingFrames = std::stoi(value);
        } else if (key == "--settled") {
            o.settledFrames = std::stoi(value);
        } else if (key == "--starts") {
            o.starts = std::stoi(value);
        } else if (key == "--settle-seconds") {
            o.settleSeconds = std::stof(value);
        } else {
            throw std::runtime_error("unknown option " + key);
        }
    }
    if (o.fallingFrames < 1 || o.settledFrames < 1 || o.starts < 1 || o.settleSeconds < 0.0f) {
        throw std::runtime_error("the frames and starts must be at least 1, the seconds at least 0");
    }
    return o;
}

// The built-in data with a second level of `items` items in groups of six, from every theme; the
// first level stays the tutorial's. Its clock is made long enough never to run out during the bench.
game::GameData BoardOf(int items) {
    auto data = game::GameData::Load(engine::DataFiles(TT_DATA_DIR));
    game::levels::LevelSettings level;
    for (int tag = 1; tag <= 14; ++tag) {
        level.itemTags.push_back(static_cast<game::items::EnumItemTag>(tag));
        level.chances.push_back(1.0f);
    }
    level.copiesCountList = {{6, items / 6}};
    data.levels.startLevels.resize(1);
    data.levels.startLevels.push_back(level);
    data.timer.secondsPerItemPair = 3600.0f;
    return data;
}

// The record of a player who has finished the tutorial's level: the game opens in the lobby, and the
// next level is the bench's board.
void StoreReturningPlayer(engine::PreferencesStore& store, const game::GameData& data) {
    const nlohmann::json record = {{"dataVersion", data.store.dataVersion}, {"completeLevelsCount", 1}};
    store.SetString(data.store.preferencesKey, record.dump());
}

// Stops the bench when the level that runs is not the board asked for.
void ExpectBoard(game::GameSession& session, int items, const char* when) {
    auto& scene = session.Scene();
    const auto& levels = *scene.Find<game::levels::LevelsFeature>();
    const auto made = scene.Find<game::items::ItemsFeature>()->items.size();
    const bool tutorial = scene.Find<game::lobby::TutorialFeature>()->isTutorialActive;
    if (levels.state != game::levels::EnumLevelState::Running || tutorial ||
        made != static_cast<size_t>(items)) {
        throw std::runtime_error(fmt::format("{}: the board holds {} items{}, not the {} asked for", when,
                                             made, tutorial ? " of the tutorial" : "", items));
    }
}

struct Figures {
    double frameFalling = 0, bareFalling = 0, frameSettled = 0, startLevel = 0, settledAfter = 0;
    long rssKb = 0;
    int stillAwake = 0;
};

template <class F>
double MeanMicros(int times, F&& f) {
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) {
        f();
    }
    return Micros(Clock::now() - start) / times;
}

Figures Measure(int items, const Options& o) {
    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    runtime.store = &store;
    runtime.random.Seed(1);
    game::GameData data = BoardOf(items);
    StoreReturningPlayer(store, data);
    game::GameSession session(runtime, std::move(data));
    session.Step();
    auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    auto& itemsHub = *session.Scene().Find<game::items::ItemsFeature>();
    if (levels.state != game::levels::EnumLevelState::Lobby) {
        throw std::runtime_error("the returning player's launch did not open in the lobby");
    }
    Figures f;

    // Each start includes one frame; the frame alone is measured below and subtracted.
    f.startLevel = MeanMicros(o.starts, [&] {
        levels.StartClassic();
        session.Step();
    });
    ExpectBoard(session, items, "a timed level start");
    const double oneFrame = MeanMicros(1, [&] { session.Step(); });
    f.startLevel -= oneFrame;

    // A fresh level: the bare world gets the very bodies the game just made.
    levels.StartClassic();
    ExpectBoard(session, items, "the level timed");
    bench::BareBulletWorld bare;
    for (auto* collider : session.Scene().FindAll<engine::Collider>()) {
        if (collider->StaticBody()) {
            bare.Add(collider->BuiltDesc());
        }
    }
    for (auto* item : itemsHub.items) {
        // Where the level put the item: its spawn layer is dealt after the body was built.
        engine::BodyDesc desc = item->body->BuiltDesc();
        desc.position = item->transform().Position();
        desc.rotation = item->transform().Rotation();
        bare.Add(desc);
    }
    const int fallingFrames = o.fallingFrames;
    // Frame by frame in turn, so a slow moment of the machine falls on both sides alike.
    for (int i = 0; i < fallingFrames; ++i) {
        f.frameFalling += MeanMicros(1, [&] { session.Step(); }) / fallingFrames;
        f.bareFalling += MeanMicros(1, [&] { bare.Step(); }) / fallingFrames;
    }

    auto& world = session.Scene().Physics().World();
    int frames = fallingFrames;
    while (world.AwakeCount() > 0 && frames < static_cast<int>(60.0f * o.settleSeconds)) {
        session.Step();
        ++frames;
    }
    f.settledAfter = frames / 60.0;
    f.stillAwake = world.AwakeCount();
    f.frameSettled = MeanMicros(o.settledFrames, [&] { session.Step(); });
    ExpectBoard(session, items, "the settled frames");
    f.rssKb = ResidentKilobytes();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    try {
        const Options options = Parse(argc, argv);
        std::printf("%6s %14s %14s %7s %16s %6s %14s %14s %10s\n", "items", "frame falling", "bare Bullet",
                    "ratio", "settled after s", "awake", "frame settled", "start level", "RSS MB");
        for (int items : {90, 150, 300}) {
            const Figures f = Measure(items, options);
            std::printf("%6d %11.0f us %11.0f us %7.2f %16.1f %6d %11.1f us %11.0f us %10.1f\n", items,
                        f.frameFalling, f.bareFalling, f.frameFalling / f.bareFalling, f.settledAfter,
                        f.stillAwake, f.frameSettled, f.startLevel, static_cast<double>(f.rssKb) / 1024.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "board_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
