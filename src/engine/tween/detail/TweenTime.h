#pragma once

#include <cmath>

namespace engine::detail {

// Frame times summed in floating point land a hair short of a duration; closer than this counts as
// arrived, so a 1 s tween stepped 60 times by 1/60 s completes on the 60th step.
inline constexpr double kTweenArrived = 1e-5;

// A frame time or duration as the timeline counts it: never negative, never NaN or infinite.
inline double TweenSeconds(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0;
}

}  // namespace engine::detail
