/*
 * Checks that a curve gives the expected values, whether built from keys or from a named ease, and
 * that reading one from JSON accepts or refuses it as expected. The first tests call the curve and
 * the ease name functions directly. The table at the end feeds JSON text through DataReader and
 * compares the field named by the error.
 */
#include "engine/core/DataReader.h"
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(CurveTest, AKeyedCurveJoinsItsKeysAndHoldsItsEndValuesBeyondThem) {
    const Curve curve = Curve::Keyed({{0.0f, 2.0f}, {1.0f, 4.0f}, {3.0f, 0.0f}});
    struct Reading {
        float t, value;
    };
    // Between keys the value runs straight: t = 2 is halfway from (1, 4) to (3, 0), so it reads 2.
    for (const Reading r :
         {Reading{-5.0f, 2.0f}, Reading{0.0f, 2.0f}, Reading{0.5f, 3.0f}, Reading{1.0f, 4.0f},
          Reading{2.0f, 2.0f}, Reading{3.0f, 0.0f}, Reading{7.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(r.t), r.value) << "t = " << r.t;
    }
}

TEST(CurveTest, ANamedCurveIsItsEaseAndTheDefaultIsLinear) {
    const Curve outBack = Curve::Named(Ease::OutBack);
    // 1.5 lies past the end, where the curve must still agree with the plain ease function.
    for (float t : {0.0f, 0.3f, 0.8f, 1.0f, 1.5f}) {
        EXPECT_FLOAT_EQ(outBack.Evaluate(t), Evaluate(Ease::OutBack, t));
    }
    // The comparison above would also pass if both sides were clamped to 1.
    EXPECT_GT(outBack.Evaluate(0.8f), 1.0f) << "an overshooting ease keeps its overshoot";
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Curve::Keyed({{0.0f, 0.0f}, {1.0f, 2.0f}}).AsEase()(0.5f), 1.0f);
}

TEST(CurveTest, EveryEaseHasItsName) {
    // Relies on InOutBounce being the last ease and the values running from 0 without gaps; an
    // ease added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        Ease read = Ease::Linear;
        ASSERT_TRUE(FromName(ToString(ease), read)) << i;
        EXPECT_EQ(read, ease);
    }
    Ease read = Ease::Linear;
    EXPECT_FALSE(FromName("Wobbly", read));
}

struct CurveDataCase {
    const char* name;
    const char* json;
    const char* badField;  // null: accepted
};

class CurveDataTest : public ::testing::TestWithParam<CurveDataCase> {};

TEST_P(CurveDataTest, AuthoredCurvesAreCheckedWhenRead) {
    const CurveDataCase& c = GetParam();
    const auto node = nlohmann::json::parse(c.json);
    std::optional<DataError> error;
    Curve curve;
    try {
        DataReader::ReadValue(node, "curve", curve, "test.json");
    } catch (const DataError& e) {
        error = e;
    }
    // Stops on a mismatch, so badField is not null when the field is compared below.
    ASSERT_EQ(!error, c.badField == nullptr) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->Field(), c.badField) << error->what();
    }
}

// A fault in the list as a whole names curve.keys, while a fault in one key adds its index from 0:
// 1e30 in the second key gives curve.keys[1].
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveDataTest,
    ::testing::Values(CurveDataCase{"Named", R"({"ease": "InOutSine"})", nullptr},
                      CurveDataCase{"Keyed", R"({"keys": [[0, 0], [0.5, 1], [1, 0.25]]})", nullptr},
                      CurveDataCase{"OneKey", R"({"keys": [[0, 3]]})", nullptr},
                      CurveDataCase{"NoKeys", R"({"keys": []})", "curve.keys"},
                      CurveDataCase{"UnsortedKeys", R"({"keys": [[0, 0], [1, 1], [0.5, 2]]})", "curve.keys"},
                      CurveDataCase{"TwoKeysAtOneTime", R"({"keys": [[0, 0], [0, 1]]})", "curve.keys"},
                      CurveDataCase{"AKeyOfThree", R"({"keys": [[0, 0, 1]]})", "curve.keys[0]"},
                      CurveDataCase{"AKeyPastAnyNumber", R"({"keys": [[0, 0], [1, 1e30]]})", "curve.keys[1]"},
                      CurveDataCase{"UnknownEase", R"({"ease": "Wobbly"})", "curve.ease"},
                      CurveDataCase{"EaseByItsNumber", R"({"ease": 5})", nullptr},
                      CurveDataCase{"EaseOfNoNumber", R"({"ease": 12345})", "curve.ease"},
                      CurveDataCase{"EaseBelowTheFirst", R"({"ease": -1})", "curve.ease"},
                      CurveDataCase{"Both", R"({"ease": "Linear", "keys": [[0, 0]]})", "curve"},
                      CurveDataCase{"Neither", R"({})", "curve"}),
    [](const auto& c) { return c.param.name; });

}  // namespace
}  // namespace engine
