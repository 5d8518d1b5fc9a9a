/*
 * Reads a text file into numbered lines with their ends trimmed.
 */
#include "game/tourney/TextLines.h"

#include "engine/core/DataReader.h"

#include <fstream>
#include <sstream>

namespace game::tourney {

std::vector<TextLines::Line> TextLines::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw engine::DataError(file.string(), "", "cannot be read");
    }
    std::vector<Line> lines;
    std::string text;
    // Empty lines are kept and counted, so numbers match the file.
    for (int number = 1; std::getline(in, text); ++number) {
        const auto end = text.find_last_not_of("\r ");
        // "de \r" keeps 2 characters; a line of spaces becomes empty.
        text.erase(end == std::string::npos ? 0 : end + 1);
        lines.push_back(Line{number, text});
    }
    // Tells a read error from the normal end of the file.
    if (in.bad()) {
        throw engine::DataError(file.string(), "", "cannot be read");
    }
    return lines;
}

}  // namespace game::tourney
