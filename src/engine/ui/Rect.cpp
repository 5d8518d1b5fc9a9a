#include "engine/ui/Rect.h"

#include <glm/common.hpp>

namespace engine {

Rect Rect::Intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    // An empty intersection collapses to a point instead of turning inside out.
    r.max = glm::max(r.max, r.min);
    return r;
}

}  // namespace engine
