/*
 * Reads opponents from tab-separated lines, keeping a name and an assigned country code for each,
 * and stops with an error at the first line that does not fit. Loading needs only the table of
 * codes; the names are checked against the fonts in a separate step, once glyphs are at hand. For
 * that later step the file's path and the line numbers are kept.
 */
#include "game/tourney/OpponentList.h"

#include "engine/core/DataReader.h"
#include "engine/core/Utf8.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/PlayerNameText.h"
#include "game/tourney/TextLines.h"

#include <fmt/format.h>

namespace game::tourney {
namespace {

// A field without the spaces around it ("Lena  " before its tab is "Lena").
std::string WithoutSpacesAround(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    // A field of spaces alone ends here, so the length below is worked out only from real
    // positions: " de " gives 2 - 1 + 1 = 2.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

}  // namespace

OpponentList OpponentList::Load(const std::filesystem::path& file, const CountryCodes& codes) {
    OpponentList list;
    list._file = file.string();
    for (const auto& line : TextLines::Read(file)) {
        if (line.text.empty()) {
            continue;
        }
        const std::string where = fmt::format("line {}", line.number);
        const auto tab = line.text.find('\t');
        if (tab == std::string::npos) {
            throw engine::DataError(list._file, where, "has no tab between the name and the country code");
        }
        // A second tab ends the code. In "Lena", two spaces, tab, "de", tab, the tabs are at 6 and
        // 9, so the code has 9 - 6 - 1 = 2 characters. Without a second tab, npos as the length
        // takes the rest of the line.
        const auto end = line.text.find('\t', tab + 1);
        const std::string_view text = line.text;
        OpponentEntry entry{
            WithoutSpacesAround(text.substr(0, tab)),
            WithoutSpacesAround(text.substr(tab + 1, end == std::string::npos ? end : end - tab - 1))};
        if (entry.name.empty()) {
            throw engine::DataError(list._file, where, "has no name before its tab");
        }
        // An empty code fails here too, since IsAssigned wants exactly two characters.
        if (!codes.IsAssigned(entry.countryCode)) {
            throw engine::DataError(
                list._file, where,
                fmt::format("names \"{}\", which is no country's code of {}",
                            engine::Utf8::Valid(engine::Utf8::Prefix(entry.countryCode, 8)),
                            CountryCodes::kFile));
        }
        list._entries.push_back(std::move(entry));
        // Pushed together with the entry: _lines[i] must stay the line of _entries[i], as
        // CheckNames relies on it.
        list._lines.push_back(line.number);
    }
    if (list._entries.empty()) {
        throw engine::DataError(list._file, "", "lists no opponent");
    }
    return list;
}

void OpponentList::CheckNames(const engine::GlyphCoverage& glyphs) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const std::string fault = PlayerNameText::Fault(_entries[i].name, glyphs);
        if (!fault.empty()) {
            throw engine::DataError(_file, fmt::format("line {}", _lines[i]), "has a name that " + fault);
        }
    }
}

}  // namespace game::tourney
