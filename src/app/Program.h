#pragma once

#include <string_view>
#include <vector>

namespace app {

// Runs the program in the mode its command line asks for: `bot` as the first word, `--headless`
// anywhere, else the window. words are the words after the program's name. Returns the exit code:
// 0 after a normal run or --help, 2 for a command-line mistake, bad game data or a store that
// cannot be opened (with one message on stderr).
int RunProgram(const std::vector<std::string_view>& words);

}  // namespace app
