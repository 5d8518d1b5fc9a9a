#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

// The root of a UI tree. Its children are laid out in a reference canvas (portrait 1080 x 1920 by
// default) that is scaled to the screen: matchWidthOrHeight 0 keeps the reference width, 1 keeps the
// reference height, values between blend the two (logarithmically), so other aspect ratios work.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // A screen narrower than the reference keeps the reference width whatever the match: a layout
    // made for the reference's width then fits a taller screen as it is, only with more height.
    bool matchWidthWhenNarrower = false;
    // Canvases draw and take the pointer in this order, the highest on top.
    int sortOrder = 0;

    // Screen pixels per canvas unit for the runtime's current screen.
    float ScaleFactor() const;
    // The size of the canvas in canvas units (the screen divided by the scale factor).
    glm::vec2 Size() const;
    // Screen pixels (top-left origin, y down) to canvas units (bottom-left origin, y up) and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);

private:
    glm::vec2 ScreenSize() const;
};

}  // namespace engine
