/*
 * Parses the arguments into options, then runs the game, or returns the command line's own answer
 * when the outcome is not Run.
 */
#include "app/Modes.h"
#include "app/headless/HeadlessCommandLine.h"
#include "app/headless/HeadlessDriver.h"

namespace app {

int RunHeadlessMode(const std::vector<std::string_view>& args) {
    HeadlessOptions options;
    HeadlessCommandLine line(options);
    const auto outcome = line.Parse(args);
    if (outcome != CommandLine::Outcome::Run) {
        return line.Line().Answer(outcome);
    }
    return RunHeadless(options);
}

}  // namespace app
