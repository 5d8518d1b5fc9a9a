/*
 * Checks RandomStream, where each object carries its own generator state and takes its seed in the
 * constructor. Tests therefore make a local stream and need no shared setup. They cover range
 * ends, weighted and even choice, and repeatability, and one pins the raw numbers that a seed
 * gives.
 */
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomStreamTest, IntegerRangeExcludesItsUpperEnd) {
    RandomStream random(3);
    // An empty range returns its lower end, although the upper end is otherwise excluded.
    EXPECT_EQ(random.Range(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(random.Range(0, 1), 0);
        const int v = random.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomStreamTest, FloatRangeAndChanceIncludeTheirEnds) {
    RandomStream random(4);
    for (int i = 0; i < 2000; ++i) {
        const float f = random.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // A chance of 1 must succeed on each draw, the edge where a wrong comparison would fail
        // now and then.
        EXPECT_TRUE(random.Chance(1.0f));
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomStreamTest, WeightedChoiceFollowsItsWeightsAndRefusesBadInput) {
    RandomStream random(5);
    const std::vector<char> abc{'a', 'b', 'c'};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        ++counts[random.Weighted(abc, std::vector<float>{1.0f, 0.0f, 3.0f}) - 'a'];
    }
    // A zero weight rules an element out altogether, so the count is compared exactly and not
    // within a tolerance.
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2] / 3000.0, 0.75, 0.04);
    EXPECT_EQ(random.Weighted(std::vector<char>{'x', 'y'}, std::vector<float>{0.0f, 0.0f}), 'x');
    EXPECT_EQ(random.Weighted(std::vector<int>{}, std::vector<float>{}), 0);

    // The capture has to exist before the mismatched call, since it is what the error line is
    // looked up in afterwards.
    LogCapture log;
    EXPECT_EQ(random.Weighted(std::vector<int>{1, 2, 3}, std::vector<float>{1.0f, 1.0f}), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Utils:random(list, weights):list.count != weights.count!!! list.count = 3, "
                             "weights.count = 2"));
}

TEST(RandomStreamTest, ElementDrawsEveryElementAndNoOther) {
    RandomStream random(6);
    const std::vector<int> elements{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // With three elements and 300 draws, missing one by chance is practically impossible, and
        // the fixed seed makes the outcome the same on each run.
        seen.insert(random.Element(elements));
    }
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

TEST(RandomStreamTest, TheSameSeedDrawsTheSameNumbers) {
    auto draw = [](uint64_t seed) {
        RandomStream random(seed);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(random.Range(0, 1000));
        }
        return v;
    };
    EXPECT_EQ(draw(11), draw(11));
    // Guards against a generator that ignores its seed, which would pass the equality check above.
    EXPECT_NE(draw(11), draw(12));
}

// A seed means the same numbers on every platform and in every build: the first draws are pinned.
TEST(RandomStreamTest, TheGeneratorsNumbersAreFixed) {
    RandomStream random(1);
    std::vector<uint32_t> first;
    for (int i = 0; i < 4; ++i) {
        first.push_back(random.NextUInt());
    }
    // These values change if the generator's arithmetic or its use of the seed changes, and then
    // sequences drawn from existing seeds change too.
    EXPECT_EQ(first, (std::vector<uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}));
}

}  // namespace
}  // namespace engine
