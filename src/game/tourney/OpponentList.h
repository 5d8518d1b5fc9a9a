#pragma once

#include "game/tourney/OpponentEntry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GlyphCoverage;
}

namespace game::tourney {

class CountryCodes;

// The opponents a tourney draws from (data/opponents.tsv): one a line, the name, a tab, the country's
// code; further tab-separated fields are left alone, empty lines skipped, carriage returns and spaces
// at a line's end dropped, and spaces around the name and the code too.
class OpponentList {
public:
    static constexpr const char* kFile = "opponents.tsv";

    OpponentList() = default;
    // Throws engine::DataError naming the file and the line of a line without a tab, an empty name, a
    // code the table does not hold, or when the list is empty.
    static OpponentList Load(const std::filesystem::path& file, const CountryCodes& codes);

    // Throws engine::DataError naming the file and the line of a name that would not show as written
    // (PlayerNameText::Fault: a character the fonts cannot draw or that is never shown, too long).
    void CheckNames(const engine::GlyphCoverage& glyphs) const;

    const std::vector<OpponentEntry>& Entries() const { return _entries; }

private:
    std::string _file;
    std::vector<OpponentEntry> _entries;
    std::vector<int> _lines;  // the file's line of each entry
};

}  // namespace game::tourney
