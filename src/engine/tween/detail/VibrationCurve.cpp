/*
 * Fills a row of keyframes with swings that shrink over time, then reads offsets from it. Punch
 * and Shake both size the row through Intervals and scale each swing by Decay, and At blends
 * between neighbouring keys. Punch alternates along one line, while Shake picks each direction
 * from the one before using a seeded generator, so the order of random draws is part of the
 * result.
 */
#include "engine/tween/detail/VibrationCurve.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// A long shake is still a few hundred keyframes, not an unbounded buffer.
constexpr int kMaxIntervals = 1000;
constexpr std::uint32_t kDefaultSeed = 0x7f4a7c15u;

// Small, fast and the same on every platform (splitmix64); shakes need no better.
class ShakeRandom {
public:
    explicit ShakeRandom(std::uint32_t seed) : _state(seed == 0 ? kDefaultSeed : seed) {}

    float Uniform(float low, float high) {
        // The top 24 bits fit a float exactly, so unit is at least 0 and below 1.
        float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
        return low + (high - low) * unit;
    }

    glm::vec3 Direction(const glm::vec3& mask) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            glm::vec3 v(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
            v *= mask;
            float length = glm::length(v);
            // Keeps only candidates inside the unit ball, so corners of the cube are not favoured,
            // and drops very short ones before the division.
            if (length > 0.1f && length <= 1.0f) {
                return v / length;
            }
        }
        // Reached when all 16 attempts fail. The mask must have a free axis, or this would
        // normalize a zero vector; Shake returns early in that case.
        return glm::normalize(mask);
    }

private:
    std::uint64_t Next() {
        _state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = _state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t _state;
};

// 1 on every axis that may move, 0 on the others.
glm::vec3 AxisMask(const glm::vec3& strength) {
    return glm::vec3(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                     strength.z != 0.0f ? 1.0f : 0.0f);
}

// Roughly the opposite of `previous`, turned by a random angle up to `degrees`, kept on the free axes.
glm::vec3 Swing(const glm::vec3& previous, float degrees, const glm::vec3& mask, ShakeRandom& random) {
    glm::vec3 back = -previous;
    glm::vec3 axis = glm::cross(back, random.Direction(glm::vec3(1.0f)));
    // The random direction lies almost along `back`, so the cross product gives no usable turning
    // axis.
    if (glm::length(axis) < 1e-3f) {
        return back;
    }
    float angle = glm::radians(random.Uniform(-degrees, degrees));
    glm::vec3 turned = glm::angleAxis(angle, glm::normalize(axis)) * back;
    turned *= mask;
    float length = glm::length(turned);
    // Masking can remove nearly all of the turned vector; going straight back then avoids dividing
    // by almost zero.
    return length > 1e-3f ? turned / length : back;
}

}  // namespace

void VibrationCurve::Punch(const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    int intervals = Intervals(duration, vibrato);
    float back = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // Every key starts at zero and the loop skips the first and last, so the motion begins and
    // ends at rest.
    _keys.assign(static_cast<size_t>(intervals) + 1, glm::vec3(0.0f));
    int swings = intervals - 1;
    for (int i = 1; i <= swings; ++i) {
        // Odd swings go with the punch, even ones against it. With 4 swings and elasticity 0.5 the
        // factors are 1, -0.375, 0.5 and -0.125.
        float side = i % 2 == 1 ? 1.0f : -back;
        _keys[i] = punch * (side * Decay(i, swings));
    }
}

void VibrationCurve::Shake(const glm::vec3& strength, float duration, int vibrato, float randomness,
                           std::uint32_t seed) {
    int intervals = Intervals(duration, vibrato);
    float degrees = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
    _keys.assign(static_cast<size_t>(intervals) + 1, glm::vec3(0.0f));
    glm::vec3 mask = AxisMask(strength);
    if (mask == glm::vec3(0.0f)) {
        return;
    }
    ShakeRandom random(seed);
    int swings = intervals - 1;
    glm::vec3 direction = random.Direction(mask);
    for (int i = 1; i <= swings; ++i) {
        if (i > 1) {
            direction = Swing(direction, degrees, mask, random);
        }
        _keys[i] = direction * strength * Decay(i, swings);
    }
}

glm::vec3 VibrationCurve::At(float t) const {
    if (_keys.size() < 2 || !(t > 0.0f) || t >= 1.0f) {
        return glm::vec3(0.0f);
    }
    float position = t * static_cast<float>(_keys.size() - 1);
    // The cap keeps i + 1 a valid key even if the product rounds up to the last position.
    size_t i = std::min(static_cast<size_t>(position), _keys.size() - 2);
    float within = position - static_cast<float>(i);
    return _keys[i] + (_keys[i + 1] - _keys[i]) * within;
}

int VibrationCurve::Intervals(float duration, int vibrato) {
    float swings =
        std::isfinite(duration) ? std::max(duration, 0.0f) * static_cast<float>(std::max(vibrato, 0)) : 0.0f;
    // Half a second at vibrato 10 gives 5 swings and 6 intervals. The minimum of 2 leaves room for
    // one swing even at zero duration.
    return std::clamp(static_cast<int>(std::lround(swings)) + 1, 2, kMaxIntervals);
}

float VibrationCurve::Decay(int i, int count) {
    // The last swing still has size 1 / count; the final zero key brings it to rest.
    return count <= 1 ? 1.0f : 1.0f - static_cast<float>(i - 1) / static_cast<float>(count);
}

}  // namespace engine::detail
