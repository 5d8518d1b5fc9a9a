#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 checks for text that came from outside the program (a stored record, a file, a reply) before
// it is quoted in a log line or written into JSON, which must be well formed.
class Utf8 {
public:
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

    // True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool IsValid(std::string_view text);
    // The text with each ill-formed part replaced by U+FFFD, one for each maximal part that could
    // begin a character, as Unicode recommends; well-formed text comes back unchanged.
    static std::string Valid(std::string_view text);
    // The number of characters (code points) of well-formed text.
    static std::size_t Length(std::string_view text);
    // The first `maxCharacters` characters of well-formed text, never cutting one in two.
    static std::string_view Prefix(std::string_view text, std::size_t maxCharacters);
    // The well-formed characters of the text, in order; ill-formed parts are left out.
    static std::vector<char32_t> Decode(std::string_view text);
    // Appends a character (below U+110000, no surrogate) as UTF-8.
    static void Append(char32_t character, std::string& out);
};

}  // namespace engine
