#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>

// How each kind of value a tween can drive is blended. Floats and vectors blend linearly;
// rotations take the shortest way round (spherical blend).
namespace engine::detail {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// Blends a to b; exactly a at t == 0 and exactly b at t == 1. t may leave [0, 1] for overshooting eases.
template <class T>
T Blend(const T& a, const T& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return a + (b - a) * t;
}

glm::quat Blend(const glm::quat& a, const glm::quat& b, float t);

// The value `offset` names relative to `start`: added for vectors, applied after start for rotations.
template <class T>
T Offset(const T& start, const T& offset) {
    return start + offset;
}

glm::quat Offset(const glm::quat& start, const glm::quat& offset);

// Where the k-th repetition of the change from start to end begins (incremental loops).
template <class T>
T Repeated(const T& start, const T& end, int k) {
    return k == 0 ? start : start + (end - start) * static_cast<float>(k);
}

glm::quat Repeated(const glm::quat& start, const glm::quat& end, int k);

}  // namespace engine::detail
