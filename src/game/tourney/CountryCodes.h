#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace game::tourney {

// The table of the countries' two-letter codes that are assigned (data/country_codes.txt, one code a
// line): only these have a flag. The flag font would draw any other pair of letters as a "?" flag, so
// the font is never asked whether a code is a country.
class CountryCodes {
public:
    static constexpr const char* kFile = "country_codes.txt";

    CountryCodes() = default;
    // Throws engine::DataError naming the file and the line of a line that is not two letters A-Z,
    // of a code listed twice, or when no code is listed.
    static CountryCodes Load(const std::filesystem::path& file);

    // "de", "DE" and "De" alike.
    bool IsAssigned(std::string_view code) const;
    std::size_t Count() const { return _codes.size(); }

private:
    std::set<std::string, std::less<>> _codes;  // upper case
};

}  // namespace game::tourney
