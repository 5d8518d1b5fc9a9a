/*
 * Passes the command-line arguments, without the program name, to RunProgram and returns its
 * result.
 */
#include "app/Program.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) {
        words.emplace_back(argv[i]);
    }
    return app::RunProgram(words);
}
