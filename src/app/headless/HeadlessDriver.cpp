/*
 * Runs one headless game from start to exit code: get a script, run it, then write the dump if one
 * was asked for. A failure at any of these prints its message to stderr and returns 2.
 */
#include "app/headless/HeadlessDriver.h"

#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScenarioScript.h"
#include "app/headless/StateDump.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace app {

int RunHeadless(const HeadlessOptions& options) {
    ScenarioScript script;
    std::string error;
    if (options.scriptFile) {
        // Loaded before the game is built, so a bad script ends the run early.
        auto loaded = ScenarioScript::Load(*options.scriptFile, error);
        if (!loaded) {
            std::fprintf(stderr, "tidytrio: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*loaded);
    } else {
        // Without a file, a single Wait step stands for the script.
        ScenarioStep wait;
        wait.verb = ScenarioStep::Verb::Wait;
        wait.seconds = options.secondsWithoutScript;
        script.steps.push_back(wait);
    }
    ScenarioRunner runner(options.environment);
    if (!runner.Run(script, error)) {
        std::fprintf(stderr, "tidytrio: %s\n", error.c_str());
        return 2;
    }
    // Reached only after a full run; a failed script leaves no dump here.
    if (options.dumpFile) {
        const auto dump =
            StateDump::Capture(runner.Session().Scenes(), runner.Environment().runtime, runner.LogLines());
        if (!StateDump::Write(*options.dumpFile, dump, error)) {
            std::fprintf(stderr, "tidytrio: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace app
