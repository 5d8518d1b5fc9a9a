#pragma once

#include "engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The tags of a label's text, turned into styled runs. Known tags: <size=N>, <color=#rrggbb[aa]>,
// <b>, each closed by its </…> (closing restores the style outside it; unclosed tags run to the
// end). Anything else that looks like a tag is kept as text, so a stray '<' never loses characters.
class RichText {
public:
    using Line = std::vector<TextRun>;

    // The text split into lines ('\n') of runs; a line with no text has no runs.
    static std::vector<Line> Parse(std::string_view text, float size, glm::vec4 color, bool bold);
    // The text without its tags.
    static std::string Plain(std::string_view text);
};

}  // namespace engine
