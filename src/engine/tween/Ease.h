#pragma once

#include <string_view>

namespace engine {

// Shapes of a tween's progress over its duration. The values are stable: they may be stored in data.
enum class Ease {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InExpo = 13,
    OutExpo = 14,
    InOutExpo = 15,
    InBack = 16,
    OutBack = 17,
    InOutBack = 18,
    InElastic = 19,
    OutElastic = 20,
    InOutElastic = 21,
    InBounce = 22,
    OutBounce = 23,
    InOutBounce = 24,
};

// Eased progress for linear progress t in [0, 1]. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so
// a tween lands on its end value; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// The ease named as in authored data ("Linear", "OutQuad", "InOutBack", ...); false for another name.
bool FromName(std::string_view name, Ease& out);
const char* ToString(Ease ease);

}  // namespace engine
