/*
 * Fills the options through the command line bound to them and opens the window only on Run;
 * otherwise the answer's exit code is returned.
 */
#include "app/Modes.h"
#include "app/window/WindowApp.h"
#include "app/window/WindowCommandLine.h"

namespace app {

int RunWindowMode(const std::vector<std::string_view>& args) {
    WindowOptions options;
    WindowCommandLine line(options);
    const auto outcome = line.Parse(args);
    if (outcome != CommandLine::Outcome::Run) {
        return line.Line().Answer(outcome);
    }
    return RunWindow(options);
}

}  // namespace app
