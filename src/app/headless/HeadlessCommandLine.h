#pragma once

#include "app/CommandLine.h"
#include "app/headless/HeadlessDriver.h"

#include <string_view>
#include <vector>

namespace app {

// The command line of `tidytrio --headless`, read into the options it is made with.
class HeadlessCommandLine {
public:
    explicit HeadlessCommandLine(HeadlessOptions& options);

    CommandLine::Outcome Parse(const std::vector<std::string_view>& words) { return _line.Parse(words); }
    const CommandLine& Line() const { return _line; }

private:
    bool _headless = true;  // the mode's own word, taken wherever it stands
    CommandLine _line;
};

}  // namespace app
