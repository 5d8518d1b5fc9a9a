#pragma once

#include "app/GameEnvironment.h"
#include "app/bot/LevelOutcome.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace app {

// Outcomes by name in test messages.
inline void PrintTo(LevelOutcome outcome, std::ostream* out) {
    *out << ToString(outcome);
}

}  // namespace app

namespace app::testing {

// The built-in data with the small levels of tests/game/data (3 start levels of 9, 12 and 18 items,
// then 4 cycled ones), on a memory store.
inline EnvironmentOptions SmallLevels(uint64_t seed = 1) {
    EnvironmentOptions env;
    env.seed = seed;
    env.dataDir = std::filesystem::path(TT_SOURCE_DIR) / "tests/game/data";
    env.memoryStore = true;
    return env;
}

// The small levels with data files of the test's own laid over them (by file name, their text) in a
// fresh folder under the temp folder.
inline EnvironmentOptions SmallLevelsWith(const std::string& folder,
                                          const std::map<std::string, std::string>& files,
                                          uint64_t seed = 1) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EnvironmentOptions env = SmallLevels(seed);
    for (const auto& file : std::filesystem::directory_iterator(*env.dataDir)) {
        if (file.path().extension() == ".json" && !files.contains(file.path().filename().string())) {
            std::filesystem::copy_file(file.path(), dir / file.path().filename());
        }
    }
    for (const auto& [name, text] : files) {
        std::ofstream(dir / name) << text;
    }
    env.dataDir = dir;
    return env;
}

// A countdown far too short for the small levels: every level runs out of time. More time buys
// `boughtSeconds`, for an ad or for 100 coins.
inline std::string ShortClock(int boughtSeconds = 30) {
    return "{\"additionalTimeAmountFromAd\": " + std::to_string(boughtSeconds) +
           ", \"additionalTimeAmountFromPurchase\": " + std::to_string(boughtSeconds) +
           ", \"additionalTimeCost\": 100, \"delayBeforeStartTimer\": 1.0, \"secondsPerItemPair\": 0.5}";
}

}  // namespace app::testing
