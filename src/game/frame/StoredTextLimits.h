#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// How long each text of the stored record may be, in characters. Every save writes the whole record,
// so one huge text would slow every save; a longer one is cut to its limit when the record loads.
class StoredTextLimits {
public:
    // A text field not listed below.
    static constexpr std::size_t kOtherText = 256;

    // The limit of the field at `path` ("playerName", "purchases.products[0].currencyCode").
    static std::size_t For(std::string_view path);
    // Cuts a well-formed UTF-8 text to the field's limit, never inside a character. Returns a line
    // saying what was cut, or "" when the text fits.
    static std::string CutToLimit(std::string_view path, std::string& text);
};

}  // namespace game
