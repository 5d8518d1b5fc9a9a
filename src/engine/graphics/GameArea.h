#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The part of a window the game shows in, in pixels (top-left origin, y down): the whole window while
// its shape lies between the tallest and the widest shapes the game is laid out for; else the largest
// rectangle of the nearest of those shapes, centred (full height in a wider window, full width in a
// taller one), with the sky drawn around it. The camera, the UI, the pointer and the item hit test
// all work inside it.
struct GameArea {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    // The area of a window of `window` pixels for a game laid out from narrowestAspect to
    // widestAspect (width / height); a bound of 0 or less leaves that side open.
    static GameArea Fit(glm::ivec2 window, float narrowestAspect, float widestAspect);
    // A window point as a point of the area, and back.
    glm::vec2 FromWindow(glm::vec2 point) const { return point - glm::vec2(origin); }
    glm::vec2 ToWindow(glm::vec2 point) const { return point + glm::vec2(origin); }
    bool operator==(const GameArea&) const = default;
};

}  // namespace engine
