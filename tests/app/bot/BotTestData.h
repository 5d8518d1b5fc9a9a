#pragma once

#include "app/GameEnvironment.h"
#include "app/bot/LevelOutcome.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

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

}  // namespace app::testing
