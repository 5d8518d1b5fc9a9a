#pragma once

#include "app/CommandLine.h"
#include "app/bot/BotOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The command line of `tidytrio bot`, read into the options it is made with.
class BotCommandLine {
public:
    explicit BotCommandLine(BotOptions& options);

    // Reads the words that follow "bot". On Run the options are complete: the seed set (1 when none
    // is given, none with --seeds), and the progress kept only when a --store is given.
    CommandLine::Outcome Parse(const std::vector<std::string_view>& words);
    const CommandLine& Line() const { return _line; }
    // A mistake found after the words were read; Line().Answer prints it with the usage.
    CommandLine::Outcome Refuse(std::string mistake) { return _line.Refuse(std::move(mistake)); }

private:
    // The options of many runs at once go together only as their help says.
    CommandLine::Outcome CheckRuns(bool timeoutGiven);

    BotOptions& _options;
    CommandLine _line;
};

}  // namespace app
