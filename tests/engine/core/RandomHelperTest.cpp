/*
 * Checks range ends, weighted choice and repeatability of RandomHelper. Its generator is reached
 * through static calls and so is shared, which is why each test seeds it before drawing and
 * doesn't depend on the tests that ran earlier.
 */
#include "engine/core/Log.h"
#include "engine/core/RandomHelper.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomHelperTest, IntegerRangeExcludesItsUpperEnd) {
    RandomHelper::Seed(3);
    EXPECT_EQ(RandomHelper::Random(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(RandomHelper::Random(0, 1), 0);
        const int v = RandomHelper::Random(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    // The range -2 to 3 holds -2, -1, 0, 1 and 2, so five distinct values show that each was
    // drawn.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomHelperTest, FloatRangeAndChanceIncludeTheirEnds) {
    RandomHelper::Seed(4);
    for (int i = 0; i < 2000; ++i) {
        const float f = RandomHelper::Random(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_TRUE(RandomHelper::Random(1.0f));
    }
    EXPECT_EQ(RandomHelper::Random(2.0f, 2.0f), 2.0f);
}

TEST(RandomHelperTest, WeightedChoiceFollowsItsWeightsAndRefusesBadInput) {
    RandomHelper::Seed(5);
    const std::vector<char> abc{'a', 'b', 'c'};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        // Subtracting 'a' turns the drawn letter into its index in counts.
        ++counts[RandomHelper::Random(abc, std::vector<float>{1.0f, 0.0f, 3.0f}) - 'a'];
    }
    EXPECT_EQ(counts[1], 0);
    // The weights sum to 4, so 'c' is expected in 3 / 4 of the draws. The tolerance of 0.04 allows
    // 120 draws of 3000 either way.
    EXPECT_NEAR(counts[2] / 3000.0, 0.75, 0.04);
    // With no weight to go by, the first element is the answer.
    EXPECT_EQ(RandomHelper::Random(std::vector<char>{'x', 'y'}, std::vector<float>{0.0f, 0.0f}), 'x');
    EXPECT_EQ(RandomHelper::Random(std::vector<int>{}, std::vector<float>{}), 0);

    LogCapture log;
    // Lists of different lengths give the element type's default value and an error in the log.
    EXPECT_EQ(RandomHelper::Random(std::vector<int>{1, 2, 3}, std::vector<float>{1.0f, 1.0f}), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Utils:random(list, weights):list.count != weights.count!!! list.count = 3, "
                             "weights.count = 2"));
}

TEST(RandomHelperTest, TheSameSeedDrawsTheSameNumbers) {
    auto draw = [](uint64_t seed) {
        RandomHelper::Seed(seed);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(RandomHelper::Random(0, 1000));
        }
        return v;
    };
    EXPECT_EQ(draw(11), draw(11));
    EXPECT_NE(draw(11), draw(12));
}

}  // namespace
}  // namespace engine
