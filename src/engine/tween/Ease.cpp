#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10% past the end; a little more for the two halves of InOut.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Three wobbles over the duration; In(1) == 1 for this period, so InOut stays continuous at 0.5.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

constexpr std::array<const char*, 25> kNames = {
    "Linear",       "InSine",    "OutSine",    "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InExpo",
    "OutExpo",      "InOutExpo", "InBack",     "OutBack",    "InOutBack", "InElastic",  "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};

enum class Family { Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

float OutBounce(float t) {
    // Four parabolic hops, each lower than the one before, ending exactly at 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Every curve is built from its "in" form: In(0) == 0 and In(1) == 1.
float In(Family family, float t, float backOvershoot) {
    switch (family) {
        case Family::Sine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Expo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Family::Back:
            return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
        case Family::Elastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

float Shaped(Family family, Shape shape, float t) {
    switch (shape) {
        case Shape::In:
            return In(family, t, kBack);
        case Shape::Out:
            return 1.0f - In(family, 1.0f - t, kBack);
        case Shape::InOut:
            return t < 0.5f ? In(family, 2.0f * t, kBackInOut) / 2.0f
                            : 1.0f - In(family, 2.0f - 2.0f * t, kBackInOut) / 2.0f;
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    // Past Linear the enumeration runs In, Out, InOut for each family in Family's order.
    int index = static_cast<int>(ease) - 1;
    if (index < 0 || index > static_cast<int>(Ease::InOutBounce) - 1) {
        return t;
    }
    return Shaped(static_cast<Family>(index / 3), static_cast<Shape>(index % 3), t);
}

bool FromName(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

const char* ToString(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : "Linear";
}

}  // namespace engine
