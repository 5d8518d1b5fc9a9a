#include "engine/tween/detail/TweenValue.h"

#include <cmath>

namespace engine::detail {

glm::quat Blend(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return glm::normalize(glm::slerp(a, b, t));
}

glm::quat Offset(const glm::quat& start, const glm::quat& offset) {
    return glm::normalize(offset * start);
}

glm::quat Repeated(const glm::quat& start, const glm::quat& end, int k) {
    if (k == 0) {
        return start;
    }
    glm::quat step = end * glm::inverse(start);
    // Same rotation either sign; the positive one is the short way, as the blend takes it.
    if (step.w < 0.0f) {
        step = -step;
    }
    float angle = glm::angle(step);
    if (angle < 1e-6f) {
        return start;
    }
    return glm::normalize(glm::angleAxis(angle * static_cast<float>(k), glm::axis(step)) * start);
}

}  // namespace engine::detail
