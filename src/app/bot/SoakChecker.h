#pragma once

#include "app/bot/SoakFrame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// What must hold in every frame of a long run, read from what the game describes of itself (the
// same fields the dump shows) and from the record as the store holds it. It keeps only what the
// descriptions told it so far: the last level state seen, the last saved progress, the idle frames
// under a hold, the memory at the end of the warm-up. A broken invariant is answered once, by name.
class SoakChecker {
public:
    static constexpr const char* kItemsCounted = "items counted";
    static constexpr const char* kOnePlace = "item in one place";
    static constexpr const char* kBalances = "balances not negative";
    static constexpr const char* kLevelTransition = "level state transition";
    static constexpr const char* kRecordLoads = "record loads";
    static constexpr const char* kIdleUnheld = "idle game unheld";
    static constexpr const char* kMemory = "memory bounded";

    struct Breach {
        std::string invariant;
        std::string detail;
    };

    struct Settings {
        // The level (from 1) at whose end the resident memory is taken as the run's own; later ends
        // may exceed it by memoryBoundBytes at most.
        int memoryWarmupLevels = 3;
        int64_t memoryBoundBytes = int64_t{64} << 20;
        // Frames an idle game may still hold time or show a shade: a view fading out lets go as its
        // animation ends.
        int idleGraceFrames = 60;
    };

    SoakChecker() : SoakChecker(Settings{}) {}
    explicit SoakChecker(Settings settings) : _settings(settings) {}

    // After a frame, as the game described it.
    std::optional<Breach> Frame(const SoakFrame& frame);
    // A change of the level state, as the level hub describes itself right after it (its "level").
    std::optional<Breach> LevelStateSet(const SoakFrame& level);
    // A game scene is watched from now on: its level stands in `state` (None when it was just built).
    void SceneBuilt(std::string state);
    // The text the store holds under the record's key, after a save wrote it.
    std::optional<Breach> Saved(std::string_view recordText);
    // A level (counted from 1 in the run) ended; the process's resident memory then.
    std::optional<Breach> LevelEnded(int level, int64_t residentBytes);

private:
    static std::optional<Breach> Items(const SoakFrame& frame);
    static std::optional<Breach> Places(const SoakFrame& frame);
    static std::optional<Breach> Balances(const SoakFrame& frame);
    std::optional<Breach> Idle(const SoakFrame& frame);

    Settings _settings;
    std::string _state = "None";
    int _savedCompleteLevels = 0;
    int _idleHeldFrames = 0;
    std::optional<int64_t> _warmMemory;
};

}  // namespace app
