/*
 * Loads a set of two-letter codes from a text file, one to a line, and tells whether a given code
 * is in it. Loading accepts only capitals, while the lookup raises its argument to capitals first,
 * so the two sides compare in one form.
 */
#include "game/tourney/CountryCodes.h"

#include "engine/core/DataReader.h"
#include "game/tourney/TextLines.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::tourney {
namespace {

std::string CodeInCapitals(std::string_view code) {
    std::string upper(code);
    for (char& c : upper) {
        // Only ASCII a-z changes, whatever the locale: 'd' - 'a' + 'A' gives 'D', other bytes
        // stay.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool IsTwoCapitals(std::string_view code) {
    return code.size() == 2 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

CountryCodes CountryCodes::Load(const std::filesystem::path& file) {
    CountryCodes table;
    for (const auto& line : TextLines::Read(file)) {
        if (line.text.empty()) {
            continue;
        }
        const std::string where = fmt::format("line {}", line.number);
        if (!IsTwoCapitals(line.text)) {
            throw engine::DataError(file.string(), where,
                                    "must be a country's code of two capital letters A-Z");
        }
        if (!table._codes.insert(line.text).second) {
            throw engine::DataError(file.string(), where, fmt::format("lists {} a second time", line.text));
        }
    }
    if (table._codes.empty()) {
        throw engine::DataError(file.string(), "", "lists no country code");
    }
    return table;
}

bool CountryCodes::IsAssigned(std::string_view code) const {
    return code.size() == 2 && _codes.count(CodeInCapitals(code)) > 0;
}

}  // namespace game::tourney
