#pragma once

#include "app/GameEnvironment.h"

#include <optional>
#include <string>

namespace app {

struct HeadlessOptions {
    EnvironmentOptions environment;
    std::optional<std::string> scriptFile;
    std::optional<std::string> dumpFile;
    // Without a script the game runs this many seconds of game time.
    double secondsWithoutScript = 5.0;
};

// Runs the real game without a window at the fixed frame step: the loader scene to its end, then a
// scenario script.
// Returns the process exit code: 0 when the script ran to its end, 2 on a bad script or bad data.
int RunHeadless(const HeadlessOptions& options);

}  // namespace app
