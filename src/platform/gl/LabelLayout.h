#pragma once

#include "engine/ui/Rect.h"
#include "platform/gl/TextComposer.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class Label;
}

namespace platform::gl {

class FontSet;

// How a label's text is laid into its rect: the style it is composed in and where the composed
// picture stands. The renderer draws by it and the layout checks measure by it, so what a check
// finds is what the window shows.
class LabelLayout {
public:
    // The label's style at `scale` screen pixels per canvas unit.
    static TextComposer::Style StyleOf(const engine::Label& label, float scale);
    // The bottom-left corner of a text picture `size` canvas units large in the label's rect `box`
    // (layout space, canvas units), by the label's alignment.
    static glm::vec2 BlockMin(const engine::Label& label, const engine::Rect& box, glm::vec2 size);
    // Where the glyphs of the label's text (their outline too) fall, in the same space as `box`, when
    // the text is composed with `fonts` at `scale`; nullopt when nothing would be drawn.
    static std::optional<engine::Rect> InkIn(FontSet& fonts, const engine::Label& label,
                                             const engine::Rect& box, float scale);
};

}  // namespace platform::gl
