/*
 * Checks the easing curves as plain functions from progress to eased progress, without any tween
 * running. Some tests sample a curve at 1001 evenly spaced points and look at its shape: no jumps,
 * how far it leaves the range 0 to 1, and whether it ever falls. Others compare single values,
 * either the fixed ends or points worked out by hand. The shape tests pick out groups of curves by
 * their place in the enum, so the order of its values matters here.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Walks the enum by number, so the values from Linear to InOutBounce must have no gaps. A curve
// added after InOutBounce would not be tested until the end of this loop moves.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        all.push_back(static_cast<Ease>(i));
    }
    return all;
}

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN compares false with every number, so a plain "t <= 0" test would let it through into
        // the curve.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
    }
}

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
    const float back = 1.70158f;
    // The expected values come from the formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // InExpo at 0.5 is 2 to the power -5 = 0.03125. An In and Out pair mirror each other, so
    // InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4.0f)) / 2.0f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.25f, 0.68359375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, (back + 1.0f) * 0.125f - back * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - ((back + 1.0f) * 0.125f - back * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const EasePoint& point : points) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(point.ease) << " at " << point.t);
        EXPECT_NEAR(Evaluate(point.ease, point.t), point.expected, 1e-5f);
    }
}

TEST(EaseTest, CurvesHaveNoJumps) {
    // A wrong constant in a curve or a seam between the halves of an InOut curve shows up as a step.
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        float previous = 0.0f;
        float largest = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            largest = std::max(largest, std::abs(value - previous));
            previous = value;
        }
        // Steps are 0.001 wide, so this allows an average slope of up to 30 within one step, which
        // leaves room for the steep elastic curves.
        EXPECT_LT(largest, 0.03f);
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        float low = 0.0f;
        float high = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        // Relies on the Back and Elastic curves standing together in the enum. The equality also
        // fails a curve of this group that stays inside the range.
        bool overshoots = ease >= Ease::InBack && ease <= Ease::InOutElastic;
        EXPECT_EQ(low < -0.01f || high > 1.01f, overshoots);
    }
}

TEST(EaseTest, SmoothCurvesOnlyRise) {
    for (Ease ease : AllEases()) {
        // Skips Back, Elastic and also Bounce, which stays in the range but falls between its
        // bounces.
        if (ease >= Ease::InBack) {
            continue;
        }
        SCOPED_TRACE(static_cast<int>(ease));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(value, previous);
            previous = value;
        }
    }
}

}  // namespace
}  // namespace engine
