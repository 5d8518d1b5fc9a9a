/*
 * Checks that times survive the trip to ISO text and back, that arithmetic on them stops at the
 * ends of the calendar, and that a clock keeps a trusted time which does not follow it backwards.
 * The clock tests set a time by hand and then move it, so their results don't hang on the
 * machine's date. Through them local time plus the pending set back gives the trusted time, and
 * the steps of a test build on that shared state, so their order counts.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(DateTimeTest, IsoTextRoundTripsToTheTick) {
    for (const char* text : {"0001-01-01T00:00:00.0000000", "1970-01-01T00:00:00.0000000",
                             "2024-02-29T23:59:59.9999999", "2026-12-23T01:18:30.1234567"}) {
        auto parsed = DateTime::ParseIso(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToIsoString(), text);
    }
    EXPECT_EQ(DateTime::ParseIso("1970-01-01T00:00:00")->ticks, DateTime::kUnixEpochTicks);
    // In turn: no text, no date, a month 13, a space in place of the T, and eight decimals where a
    // tick has room for seven.
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00", "2026-01-01 00:00:00", "2026-01-01T00:00:00.12345678"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
    }
}

TEST(ClockTest, AFixedClockStandsStillUntilMoved) {
    Clock clock;
    clock.SetUtc(DateTime::FromUnixSeconds(1000));
    clock.SetLocalOffsetSeconds(3600);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromUnixSeconds(1000));
    // Local time is UTC plus the offset: 1000 + 3600 = 4600.
    EXPECT_EQ(clock.LocalNow(), DateTime::FromUnixSeconds(4600));
    clock.AdvanceSeconds(60);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromUnixSeconds(1060));
}

// Moves past either end of the dates stop there, whatever their size: a clock moved on by the script's
// largest step a hundred times, or a stored time at the last tick moved on again.
TEST(DateTimeTest, ArithmeticStopsAtTheFirstAndTheLastTick) {
    const DateTime last{DateTime::kMaxTicks};
    EXPECT_EQ(last.ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(*DateTime::ParseIso(last.ToIsoString()), last);
    EXPECT_EQ(last.AddSeconds(1), last);
    EXPECT_EQ(last.AddTicks(std::numeric_limits<int64_t>::max()), last);
    EXPECT_EQ(DateTime{}.AddSeconds(-1), DateTime{});
    EXPECT_EQ(DateTime{}.AddTicks(std::numeric_limits<int64_t>::min()), DateTime{});
    // 1e300 seconds fit no 64-bit tick count, so the limit must be applied before the number is
    // converted to an integer.
    EXPECT_EQ(DateTime{5}.AddSeconds(1e300), last);
    EXPECT_EQ(last.AddSeconds(-1e300), DateTime{});
    // Not-a-number compares false with both ends, so it needs its own handling: the time stays as
    // it was.
    EXPECT_EQ(DateTime{5}.AddSeconds(std::numeric_limits<double>::quiet_NaN()), DateTime{5});
    EXPECT_EQ(DateTime::FromUnixSeconds(1e300), last);
    // The true difference is 2^64 - 1 ticks; a 64-bit subtraction would wrap to -1, which the sign
    // check catches.
    EXPECT_GT(DateTime{std::numeric_limits<int64_t>::max()}.SecondsSince(
                  DateTime{std::numeric_limits<int64_t>::min()}),
              0.0);

    Clock clock;
    clock.SetUtc(DateTime::FromUnixSeconds(1'800'000'000));
    // A step is about 317 years, so the last tick is reached after some 26 steps and the rest push
    // against the end.
    for (int i = 0; i < 100; ++i) {
        clock.AdvanceSeconds(1e10);
    }
    EXPECT_EQ(clock.UtcNow(), last);
    EXPECT_EQ(clock.LocalNow(), last);
    for (int i = 0; i < 100; ++i) {
        clock.AdvanceSeconds(-1e10);
    }
    EXPECT_EQ(clock.UtcNow(), DateTime{});
    EXPECT_EQ(clock.TrustedLocalNow(), last) << "every step back is a set back";
}

// A clock set back keeps what it went back until it comes forward over it again; a move forward with
// nothing pending is time passing. TrustedLocalNow never goes back.
TEST(ClockTest, ASetBackIsUndoneUntilTheClockComesForwardAgain) {
    Clock clock;
    clock.SetUtc(DateTime::FromUnixSeconds(1'000'000));
    EXPECT_EQ(clock.SetBackTicks(), 0) << "the first setting replaces the system clock: no set back";
    const DateTime start = clock.TrustedLocalNow();
    clock.AdvanceSeconds(-3600);
    EXPECT_EQ(clock.LocalNow(), start.AddSeconds(-3600));
    EXPECT_EQ(clock.TrustedLocalNow(), start);
    EXPECT_EQ(clock.SetBackTicks(), 3600 * DateTime::kTicksPerSecond);
    // Of the 3600 seconds pending, 600 are paid off and 3000 remain, so the trusted time stands
    // still.
    clock.AdvanceSeconds(600);
    EXPECT_EQ(clock.TrustedLocalNow(), start) << "coming forward takes the set back back first";
    // The first 3000 seconds clear what is pending and the other 600 move the trusted time on.
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(clock.SetBackTicks(), 0);
    EXPECT_EQ(clock.TrustedLocalNow(), start.AddSeconds(600)) << "past it, time passes";
    clock.SetUtc(DateTime::FromUnixSeconds(0));
    EXPECT_EQ(clock.TrustedLocalNow(), start.AddSeconds(600));
    clock.UseSystemTime();
    EXPECT_GT(clock.TrustedLocalNow(), start) << "the system clock's now, with the set back still pending";
}

// Calls to CarryOver build on one another: 600 seconds become pending, then 900 so that the
// trusted time reaches the one handed in. A time 400 days ahead and negative values leave those
// 900 untouched.
TEST(ClockTest, AnEarlierRunsKnowledgeCarriesOver) {
    Clock clock;
    clock.SetUtc(DateTime::FromUnixSeconds(1'000'000));
    const DateTime now = clock.LocalNow();
    clock.CarryOver(600 * DateTime::kTicksPerSecond, DateTime{});
    EXPECT_EQ(clock.TrustedLocalNow(), now.AddSeconds(600)) << "the set back pending when it ended";
    clock.CarryOver(300 * DateTime::kTicksPerSecond, now.AddSeconds(900));
    EXPECT_EQ(clock.TrustedLocalNow(), now.AddSeconds(900)) << "a time it counted on, later than now";
    clock.CarryOver(0, now.AddSeconds(86400 * 400));
    EXPECT_EQ(clock.TrustedLocalNow(), now.AddSeconds(900)) << "more than a year ahead: not from this clock";
    clock.CarryOver(-5, DateTime{-5});
    EXPECT_EQ(clock.SetBackTicks(), 900 * DateTime::kTicksPerSecond);
}

}  // namespace
}  // namespace engine
