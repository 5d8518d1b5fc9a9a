/*
 * Fits the game's picture into a window by trimming the side that is too long and centring the
 * rest.
 */
#include "engine/graphics/GameArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameArea GameArea::Fit(glm::ivec2 window, float narrowestAspect, float widestAspect) {
    GameArea area{glm::ivec2(0), glm::max(window, glm::ivec2(0))};
    if (area.size.x <= 0 || area.size.y <= 0) {
        return area;
    }
    const float aspect = static_cast<float>(area.size.x) / static_cast<float>(area.size.y);
    if (widestAspect > 0.0f && aspect > widestAspect) {
        // A 2000 x 1000 window with a widest shape of 1.5 gives 1500 pixels, starting at x = 250.
        const int widest = static_cast<int>(std::lround(static_cast<float>(area.size.y) * widestAspect));
        area.origin.x = (area.size.x - widest) / 2;
        // Rounding may give 0 in a tiny window; the area keeps at least one pixel.
        area.size.x = std::max(widest, 1);
    } else if (narrowestAspect > 0.0f && aspect < narrowestAspect) {
        const int tallest = static_cast<int>(std::lround(static_cast<float>(area.size.x) / narrowestAspect));
        area.origin.y = (area.size.y - tallest) / 2;
        area.size.y = std::max(tallest, 1);
    }
    return area;
}

}  // namespace engine
