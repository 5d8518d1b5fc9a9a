#pragma once

#include "app/CommandLine.h"
#include "app/bot/BotOptions.h"

#include <string_view>
#include <vector>

namespace app {

// The command line of `tidytrio bot`, read into the options it is made with.
class BotCommandLine {
public:
    explicit BotCommandLine(BotOptions& options);

    // Reads the words that follow "bot". On Run the options are complete: the seed set (1 when none
    // is given), and the progress kept only when a --store is given.
    CommandLine::Outcome Parse(const std::vector<std::string_view>& words);
    const CommandLine& Line() const { return _line; }

private:
    BotOptions& _options;
    CommandLine _line;
};

}  // namespace app
