#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class GlyphCoverage;
}

namespace game::tourney {

// A player's name as the tourney shows it beside the score: text from outside the program (typed,
// stored, authored) keeps only characters that draw as themselves. Left out: ill-formed UTF-8,
// control characters, format characters (the bidirectional overrides and isolates that would turn
// the text around, zero-width spaces and joiners), line and paragraph separators, private-use and
// non-characters, and any character the UI's fonts cannot draw.
class PlayerNameText {
public:
    // The most characters a name has; it fits the score view beside the flag.
    static constexpr std::size_t kMostCharacters = 16;

    // The text while it is typed: only what can be shown, spaces kept where they are.
    static std::string Drawable(std::string_view text, const engine::GlyphCoverage& glyphs);
    // The name to keep: Drawable, without spaces at either end, cut to the first `mostCharacters`
    // characters (never inside one; a space the cut leaves at the end goes too). Empty when nothing
    // is left.
    static std::string Clean(std::string_view text, const engine::GlyphCoverage& glyphs,
                             std::size_t mostCharacters = kMostCharacters);
    // Why an authored name would not show as written; empty when it would.
    static std::string Fault(std::string_view name, const engine::GlyphCoverage& glyphs,
                             std::size_t mostCharacters = kMostCharacters);

    // A character that never shows as itself (see above), whatever the fonts hold.
    static bool IsHidden(char32_t c);
    // A space character (Unicode's space separators), as trimmed at the ends.
    static bool IsSpace(char32_t c);
};

}  // namespace game::tourney
