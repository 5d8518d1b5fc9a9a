/*
 * Cuts a window down to the widest allowed shape, keeping its full height.
 */
#include "engine/graphics/GameArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameArea GameArea::Fit(glm::ivec2 window, float widestAspect) {
    GameArea area{glm::ivec2(0), glm::max(window, glm::ivec2(0))};
    if (area.size.y <= 0 || widestAspect <= 0.0f) {
        return area;
    }
    const int widest = static_cast<int>(std::lround(static_cast<float>(area.size.y) * widestAspect));
    // With a 1000x500 window and widestAspect 1.5, widest is 750, so the area starts at x 125.
    if (area.size.x > widest) {
        area.origin.x = (area.size.x - widest) / 2;
        area.size.x = std::max(widest, 1);
    }
    return area;
}

}  // namespace engine
