#pragma once

#include <string_view>
#include <vector>

namespace app {

// The program's modes, each given the command-line words that follow its name.
int RunWindowMode(const std::vector<std::string_view>& args);
int RunBotMode(const std::vector<std::string_view>& args);

}  // namespace app
