#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game::tourney {

// The lines of an authored text file, numbered from 1, each without its line feed and without the
// carriage returns and spaces at its end (a file saved with Windows line ends reads as any other).
class TextLines {
public:
    struct Line {
        int number = 0;
        std::string text;
    };

    // Throws engine::DataError naming the file when it cannot be read.
    static std::vector<Line> Read(const std::filesystem::path& file);
};

}  // namespace game::tourney
