/*
 * Size and both point conversions go through ScaleFactor, which reads the screen anew on each
 * call, so a resize needs no cache cleared.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    const float t = glm::clamp(match, 0.0f, 1.0f);
    // Blending logarithms weighs doubling and halving equally: twice the width at reference height
    // with match 0.5 gives 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

glm::vec2 Canvas::ScreenSize() const {
    const Screen& screen = scene().runtime().screen;
    // A minimised window reports 0 x 0; keep the canvas finite.
    return glm::max(glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)),
                    glm::vec2(1.0f));
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    // Compares aspect ratios by cross-multiplying, without dividing: 1080 x 2400 against 1080 x
    // 1920 is narrower, as 2073600 < 2592000.
    const bool narrower = screen.x * referenceResolution.y < referenceResolution.x * screen.y;
    return ScaleFactorFor(screen, referenceResolution,
                          matchWidthWhenNarrower && narrower ? 0.0f : matchWidthOrHeight);
}

glm::vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const float scale = ScaleFactor();
    // The flip happens in pixels, before the division; CanvasToScreen multiplies first, then
    // flips, so the two stay inverses.
    return glm::vec2(screen.x, ScreenSize().y - screen.y) / scale;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    const glm::vec2 p = canvas * ScaleFactor();
    return glm::vec2(p.x, ScreenSize().y - p.y);
}

}  // namespace engine
