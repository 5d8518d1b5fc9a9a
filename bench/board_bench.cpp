// The board's frame cost on real physics. For boards of 90, 150 and 300 items:
//  (a) one full frame (input, game logic, tweens, physics) while the heap falls, against bare Bullet
//      stepping the same bodies, never sleeping;
//  (b) one full frame once the heap has settled;
//  (c) the time to start a level (generation and spawning);
//  (d) the resident memory of the process.
// Run a release build: build/bench/bench/board_bench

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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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

// A first level of `items` items in groups of six, from every theme.
game::GameData BoardOf(int items) {
    auto data = game::GameData::Load(engine::DataFiles(TT_DATA_DIR));
    game::levels::LevelSettings level;
    for (int tag = 1; tag <= 14; ++tag) {
        level.itemTags.push_back(static_cast<game::items::EnumItemTag>(tag));
        level.chances.push_back(1.0f);
    }
    level.copiesCountList = {{6, items / 6}};
    data.levels.startLevels = {level};
    return data;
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

Figures Measure(int items) {
    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    runtime.store = &store;
    runtime.random.Seed(1);
    game::GameSession session(runtime, BoardOf(items));
    session.Step();
    auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    auto& itemsHub = *session.Scene().Find<game::items::ItemsFeature>();
    Figures f;

    f.startLevel = MeanMicros(5,
                              [&] {
                                  levels.StartClassic();
                                  session.Step();
                              }) -
                   0;  // includes one frame; the frame alone is measured below and subtracted
    const double oneFrame = MeanMicros(1, [&] { session.Step(); });
    f.startLevel -= oneFrame;

    // A fresh level: the bare world gets the very bodies the game just made.
    levels.StartClassic();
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
    const int fallingFrames = 90;
    // Frame by frame in turn, so a slow moment of the machine falls on both sides alike.
    for (int i = 0; i < fallingFrames; ++i) {
        f.frameFalling += MeanMicros(1, [&] { session.Step(); }) / fallingFrames;
        f.bareFalling += MeanMicros(1, [&] { bare.Step(); }) / fallingFrames;
    }

    auto& world = session.Scene().Physics().World();
    int frames = fallingFrames;
    while (world.AwakeCount() > 0 && frames < 60 * 20) {
        session.Step();
        ++frames;
    }
    f.settledAfter = frames / 60.0;
    f.stillAwake = world.AwakeCount();
    f.frameSettled = MeanMicros(600, [&] { session.Step(); });
    f.rssKb = ResidentKilobytes();
    return f;
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    std::printf("%6s %14s %14s %7s %16s %6s %14s %14s %10s\n", "items", "frame falling", "bare Bullet",
                "ratio", "settled after s", "awake", "frame settled", "start level", "RSS MB");
    for (int items : {90, 150, 300}) {
        const Figures f = Measure(items);
        std::printf("%6d %11.0f us %11.0f us %7.2f %16.1f %6d %11.1f us %11.0f us %10.1f\n", items,
                    f.frameFalling, f.bareFalling, f.frameFalling / f.bareFalling, f.settledAfter,
                    f.stillAwake, f.frameSettled, f.startLevel, static_cast<double>(f.rssKb) / 1024.0);
    }
}
