#pragma once

#include <string_view>
#include <vector>

namespace app {

// The program's modes, each given the command-line words after the program's name (the bot's
// without its word "bot"). Each returns the process exit code: 2 for a command-line mistake.
int RunWindowMode(const std::vector<std::string_view>& args);
int RunHeadlessMode(const std::vector<std::string_view>& args);
int RunBotMode(const std::vector<std::string_view>& args);

}  // namespace app
