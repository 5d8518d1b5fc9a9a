/*
 * Turns the names of image shapes, fill methods and fill origins into their enum values, the
 * overload being picked by the type of the out parameter. Matching is exact and case-sensitive.
 */
#include "engine/ui/Image.h"

namespace engine {

bool FromName(std::string_view name, ImageShape& out) {
    if (name == "rect") {
        out = ImageShape::Rect;
    } else if (name == "roundedRect") {
        out = ImageShape::RoundedRect;
    } else if (name == "circle") {
        out = ImageShape::Circle;
    } else {
        // An unknown name leaves out untouched, so a value set before the call survives: "Circle"
        // returns false and changes nothing.
        return false;
    }
    return true;
}

bool FromName(std::string_view name, FillMethod& out) {
    if (name == "horizontal") {
        out = FillMethod::Horizontal;
    } else if (name == "vertical") {
        out = FillMethod::Vertical;
    } else if (name == "radial360") {
        out = FillMethod::Radial360;
    } else {
        return false;
    }
    return true;
}

bool FromName(std::string_view name, FillOrigin& out) {
    if (name == "left") {
        out = FillOrigin::Left;
    } else if (name == "right") {
        out = FillOrigin::Right;
    } else if (name == "bottom") {
        out = FillOrigin::Bottom;
    } else if (name == "top") {
        out = FillOrigin::Top;
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
