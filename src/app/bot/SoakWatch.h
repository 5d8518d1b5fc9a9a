#pragma once

#include "app/bot/BotOptions.h"
#include "app/bot/SoakChecker.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class LevelBot;

// Holds a bot run to the soak's invariants: after every frame it describes the game as the dump
// does and hands that to a SoakChecker, with each change of the level state as the level hub
// describes it and, after each save, the record as the store holds it. A broken invariant writes
// breach.json (seed, policy, level, frame, invariant, the command that replays it) and the frame's
// dump.json into the soak folder, prints them, and stops the run with SoakBreach.
class SoakWatch {
public:
    // Watches the bot's game from now on; options.soakDir is where a breach is written.
    SoakWatch(LevelBot& bot, const BotOptions& options);
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // The level-th level of the run (from 1) has ended: its memory is checked, and the frames that
    // follow belong to the next one. Throws SoakBreach.
    void LevelEnded(int level);
    // The bot quit, which saved outside a frame: that record is checked too. Throws SoakBreach.
    void Quitted();

    // The resident memory of this process, in bytes (0 where it cannot be read).
    static int64_t ResidentBytes();
    // The command line that plays this run again into a fresh store and soak folder.
    static std::string ReplayCommand(const BotOptions& options);

private:
    void ListenAfterFrame();
    void AfterFrame();
    void Watch(engine::Scene& scene);
    SoakFrame DescribeFrame();
    void CheckSave();
    void Note(std::optional<SoakChecker::Breach> breach);
    [[noreturn]] void Stop(const SoakChecker::Breach& breach);

    LevelBot& _bot;
    const BotOptions& _options;
    SoakChecker _checker;
    int _level = 1;
    std::string _recordKey;
    std::optional<std::string> _lastRecord;
    // A breach seen inside a frame (a level state change) stops the run at the frame's end, with the
    // frame's dump.
    std::optional<SoakChecker::Breach> _pending;
    engine::Subscription _frameEnd;
    engine::Subscription _sceneBuilt;
    engine::Subscription _levelState;
};

}  // namespace app
