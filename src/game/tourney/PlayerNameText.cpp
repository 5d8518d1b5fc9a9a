/*
 * Decides which characters of a name may be shown and cuts or judges names by that. Text is
 * decoded into code points first, so tests, trimming and lengths count characters and not bytes.
 * Drawable and Clean silently drop what cannot be shown and suit typed or stored text, while Fault
 * changes nothing and gives the reason an authored name is refused.
 */
#include "game/tourney/PlayerNameText.h"

#include "engine/core/Utf8.h"
#include "engine/ui/GlyphCoverage.h"

#include <fmt/format.h>

#include <vector>

namespace game::tourney {
namespace {

// Both ends belong to the range; a single character has first equal to last.
struct CharacterRange {
    char32_t first;
    char32_t last;
};

// Unicode's format characters (category Cf), the separators of lines and paragraphs, and the
// interlinear annotations: drawn by some fonts (DejaVu draws U+202E) but never to be shown.
constexpr CharacterRange kFormat[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Unicode's space separators (category Zs).
constexpr CharacterRange kSpaces[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

template <std::size_t N>
bool InRanges(const CharacterRange (&ranges)[N], char32_t c) {
    for (const auto& r : ranges) {
        if (c >= r.first && c <= r.last) {
            return true;
        }
    }
    return false;
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The last test masks out the lowest bit and the plane, so it matches the two final code points of
// every plane: 0x1FFFE and 0x1FFFF both give 0xFFFE. Everything from 0xF0000 up is refused as a
// whole, which covers the two private-use planes.
bool IsPrivateOrNonCharacter(char32_t c) {
    return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000 || (c >= 0xFDD0 && c <= 0xFDEF) ||
           (c & 0xFFFE) == 0xFFFE;
}

std::vector<char32_t> ShownCharacters(std::string_view text, const engine::GlyphCoverage& glyphs) {
    std::vector<char32_t> shown;
    for (char32_t c : engine::Utf8::Decode(text)) {
        if (!PlayerNameText::IsHidden(c) && glyphs.CanDraw(c)) {
            shown.push_back(c);
        }
    }
    return shown;
}

// Encodes the characters from `from` up to, but not including, `to`; equal ends give an empty
// string.
std::string EncodeCharacters(const std::vector<char32_t>& characters, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        engine::Utf8::Append(characters[i], out);
    }
    return out;
}

}  // namespace

bool PlayerNameText::IsHidden(char32_t c) {
    // U+FFFD stands where a text lost characters: not part of a name.
    return IsControlCharacter(c) || InRanges(kFormat, c) || IsPrivateOrNonCharacter(c) || c == 0xFFFD;
}

bool PlayerNameText::IsSpace(char32_t c) {
    return InRanges(kSpaces, c);
}

std::string PlayerNameText::Drawable(std::string_view text, const engine::GlyphCoverage& glyphs) {
    const auto shown = ShownCharacters(text, glyphs);
    return EncodeCharacters(shown, 0, shown.size());
}

std::string PlayerNameText::Clean(std::string_view text, const engine::GlyphCoverage& glyphs,
                                  std::size_t mostCharacters) {
    const auto shown = ShownCharacters(text, glyphs);
    std::size_t from = 0;
    while (from < shown.size() && IsSpace(shown[from])) {
        ++from;
    }
    // The limit counts from the first character that is not a space. For two spaces and "Anna
    // Maria" with a limit of 5, from is 2 and to is 7, which takes "Anna "; the loop below then
    // drops the space. For spaces alone, from and to both equal the size and the result is empty.
    std::size_t to = std::min(shown.size(), from + mostCharacters);
    while (to > from && IsSpace(shown[to - 1])) {
        --to;
    }
    return EncodeCharacters(shown, from, to);
}

std::string PlayerNameText::Fault(std::string_view name, const engine::GlyphCoverage& glyphs,
                                  std::size_t mostCharacters) {
    // Tested on the raw bytes, before decoding, so damaged text is reported as such and not by
    // some character it decodes to.
    if (!engine::Utf8::IsValid(name)) {
        return "is not well-formed UTF-8";
    }
    const auto characters = engine::Utf8::Decode(name);
    if (characters.empty()) {
        return "is empty";
    }
    for (char32_t c : characters) {
        // Comes before the font test because a font may well have a glyph for a hidden character.
        if (IsHidden(c)) {
            return fmt::format("holds U+{:04X}, a character that is not shown", static_cast<uint32_t>(c));
        }
        if (!glyphs.CanDraw(c)) {
            return fmt::format("holds U+{:04X}, which the UI's fonts cannot draw", static_cast<uint32_t>(c));
        }
    }
    // front and back need at least one character, which the empty test above ensures.
    if (IsSpace(characters.front()) || IsSpace(characters.back())) {
        return "begins or ends with a space";
    }
    if (characters.size() > mostCharacters) {
        return fmt::format("has {} characters, more than the {} a name may have", characters.size(),
                           mostCharacters);
    }
    return {};
}

}  // namespace game::tourney
