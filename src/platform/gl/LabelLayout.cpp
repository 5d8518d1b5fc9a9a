/*
 * Turns a label's settings into a text style in screen pixels, places the composed picture in the
 * label's rect, and measures where its visible pixels fall. InkIn runs the whole chain: compose at
 * scale, scan the alpha channel, then divide by the scale to return to canvas units.
 */
#include "platform/gl/LabelLayout.h"

#include "engine/ui/Label.h"
#include "platform/gl/FontSet.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform::gl {
namespace {

int TextAlignSign(engine::TextAlign align) {
    return align == engine::TextAlign::Left ? -1 : align == engine::TextAlign::Right ? 1 : 0;
}

// The pixels of an RGBA32 picture that hold any ink, as [min, max) in picture rows from the top.
std::optional<std::pair<glm::ivec2, glm::ivec2>> InkedPixels(const SDL_Surface& picture) {
    // The bounds start inside out, so a picture without ink ends with max <= min and is told apart
    // below.
    glm::ivec2 min(picture.w, picture.h);
    glm::ivec2 max(0);
    const auto* pixels = static_cast<const Uint8*>(picture.pixels);
    for (int y = 0; y < picture.h; ++y) {
        const Uint8* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(picture.pitch);
        for (int x = 0; x < picture.w; ++x) {
            // Faint anti-aliasing at the very edge is no glyph a player sees.
            if (row[x * 4 + 3] > 24) {
                // max lies one past the pixel: a lone inked pixel at (5, 3) gives min (5, 3) and
                // max (6, 4).
                min = glm::min(min, glm::ivec2(x, y));
                max = glm::max(max, glm::ivec2(x + 1, y + 1));
            }
        }
    }
    if (max.x <= min.x || max.y <= min.y) {
        return std::nullopt;
    }
    return std::make_pair(min, max);
}

}  // namespace

TextComposer::Style LabelLayout::StyleOf(const engine::Label& label, float scale) {
    TextComposer::Style style;
    style.size = label.fontSize * scale;
    // The label's own alpha is dropped here; the text is composed opaque.
    style.color = glm::vec4(glm::vec3(label.color), 1.0f);
    style.bold = label.bold;
    style.outlineColor = label.outlineColor;
    style.outline = label.outlineWidth * scale;
    style.align = TextAlignSign(label.align);
    return style;
}

// A text 80 wide in a box from x 0 to 200 starts at 0, 120 or 60 for left, right or centre. Text
// larger than the box is not clamped and sticks out. Y counts up, so Top hangs the block from
// box.max.y.
glm::vec2 LabelLayout::BlockMin(const engine::Label& label, const engine::Rect& box, glm::vec2 size) {
    glm::vec2 min;
    min.x = label.align == engine::TextAlign::Left    ? box.min.x
            : label.align == engine::TextAlign::Right ? box.max.x - size.x
                                                      : box.Center().x - size.x * 0.5f;
    min.y = label.verticalAlign == engine::TextVerticalAlign::Top      ? box.max.y - size.y
            : label.verticalAlign == engine::TextVerticalAlign::Bottom ? box.min.y
                                                                       : box.Center().y - size.y * 0.5f;
    return min;
}

std::optional<engine::Rect> LabelLayout::InkIn(FontSet& fonts, const engine::Label& label,
                                               const engine::Rect& box, float scale) {
    if (label.text.empty() || scale <= 0.0f) {
        return std::nullopt;
    }
    const auto picture = TextComposer(fonts).Compose(label.text, StyleOf(label, scale), scale);
    if (!picture) {
        return std::nullopt;
    }
    const auto inked = InkedPixels(*picture);
    if (!inked) {
        return std::nullopt;
    }
    const glm::vec2 size = glm::vec2(picture->w, picture->h) / scale;
    const glm::vec2 min = BlockMin(label, box, size);
    // Picture rows count down from its top; layout space counts up.
    const float top = min.y + size.y;
    // Flipping y swaps the edges: the last inked row gives the rect's min.y. At scale 2 with top
    // 40, rows 6 to 30 become y 25 to 37.
    return engine::Rect{{min.x + static_cast<float>(inked->first.x) / scale,
                         top - static_cast<float>(inked->second.y) / scale},
                        {min.x + static_cast<float>(inked->second.x) / scale,
                         top - static_cast<float>(inked->first.y) / scale}};
}

}  // namespace platform::gl
