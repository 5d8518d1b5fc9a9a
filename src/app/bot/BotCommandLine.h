#pragma once

#include "app/bot/BotOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Reads the words that follow `tidytrio bot`.
class BotCommandLine {
public:
    // Fills options; false with a message naming the bad word when the words make no run.
    static bool Parse(const std::vector<std::string_view>& args, BotOptions& options, std::string& error);
    static const char* Usage();
};

}  // namespace app
