/*
 * Picks a mode from the words and turns a standard exception that escapes it into one line on
 * stderr and exit code 2.
 */
#include "app/Program.h"

#include "app/Modes.h"
#include "engine/core/DataReader.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace app {

int RunProgram(const std::vector<std::string_view>& words) {
    try {
        // Tested first, so "bot --headless" is a bot run, while "--headless bot" runs headless.
        if (!words.empty() && words[0] == "bot") {
            return RunBotMode(std::vector<std::string_view>(words.begin() + 1, words.end()));
        }
        if (std::find(words.begin(), words.end(), "--headless") != words.end()) {
            return RunHeadlessMode(words);
        }
        return RunWindowMode(words);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "tidytrio: bad game data: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidytrio: %s\n", e.what());
        return 2;
    }
}

}  // namespace app
