#pragma once

#include "app/CommandLine.h"
#include "app/window/WindowOptions.h"

#include <string_view>
#include <vector>

namespace app {

// The command line of the game window (`tidytrio` with no mode word), read into the options it is
// made with. Its --help also names the other modes.
class WindowCommandLine {
public:
    explicit WindowCommandLine(WindowOptions& options);

    CommandLine::Outcome Parse(const std::vector<std::string_view>& words) { return _line.Parse(words); }
    const CommandLine& Line() const { return _line; }

private:
    CommandLine _line;
};

}  // namespace app
