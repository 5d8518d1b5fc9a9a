#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The part of a window the game shows in, in pixels (top-left origin, y down): the whole window while
// it is no wider than the widest shape the game is laid out for, else the widest rectangle of that
// shape, full height and centred, with the sky drawn on both sides. The camera, the UI, the pointer
// and the item hit test all work inside it.
struct GameArea {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    // The area of a window of `window` pixels for a game no wider than widestAspect (width / height).
    static GameArea Fit(glm::ivec2 window, float widestAspect);
    // A window point as a point of the area, and back.
    glm::vec2 FromWindow(glm::vec2 point) const { return point - glm::vec2(origin); }
    glm::vec2 ToWindow(glm::vec2 point) const { return point + glm::vec2(origin); }
    bool operator==(const GameArea&) const = default;
};

}  // namespace engine
