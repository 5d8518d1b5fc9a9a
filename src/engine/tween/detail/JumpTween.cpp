/*
 * Moves a position along a straight line and adds a parabolic lift in y. CaptureStart fixes both
 * ends of the line; Apply blends between them and adds the height from Hop. Line and height share
 * one eased value, so the easing shapes both.
 */
#include "engine/tween/detail/JumpTween.h"

#include "engine/tween/detail/TweenValue.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {

void JumpTween::Setup(Getter get, Setter set, const glm::vec3& end, float jumpPower, int numJumps,
                      float duration) {
    assert(get && set && "a jump tween needs a getter and a setter");
    _get = std::move(get);
    _set = std::move(set);
    _given = end;
    _power = std::isfinite(jumpPower) ? jumpPower : 0.0f;
    _jumps = std::max(numJumps, 1);
    SetDuration(duration);
}

void JumpTween::CaptureStart() {
    _start = _get ? _get() : glm::vec3(0.0f);
    _end = IsRelative() ? _start + _given : _given;
}

void JumpTween::Apply(int increments, float t) {
    if (!_set) {
        return;
    }
    float eased = Eased(t);
    glm::vec3 from = Repeated(_start, _end, increments);
    glm::vec3 to = Repeated(_start, _end, increments + 1);
    glm::vec3 position = Blend(from, to, eased);
    float hop = Hop(eased * static_cast<float>(_jumps));
    if (hop != 0.0f) {
        position.y += _power * hop;
    }
    _set(position);
}

void JumpTween::Release() {
    _get = nullptr;
    _set = nullptr;
}

float JumpTween::Hop(float jumps) const {
    // Both ends of the run return exactly 0, and the negated test sends NaN the same way.
    if (!(jumps > 0.0f) || jumps >= static_cast<float>(_jumps)) {
        return 0.0f;
    }
    float within = jumps - std::floor(jumps);
    // With 2 jumps and eased progress 0.25, jumps and within are both 0.5, giving 4 * 0.5 * 0.5 =
    // 1, the peak.
    return 4.0f * within * (1.0f - within);
}

}  // namespace engine::detail
