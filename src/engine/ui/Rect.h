#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle of the UI, in canvas units with y up (origin at the canvas's bottom-left).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Inclusive on every edge, so a point on a shared border hits both neighbours' test alike.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersect(const Rect& other) const;
};

}  // namespace engine
