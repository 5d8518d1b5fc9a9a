/*
 * Date text and the settable clock are checked to the exact tick, so nothing may be rounded on the
 * way.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTimeTest, IsoTextRoundTripsToTheTick) {
    // Seven decimals are one tick of 100 ns. The samples include the first day of year 1 and the
    // last tick of a leap day.
    for (const char* text : {"0001-01-01T00:00:00.0000000", "1970-01-01T00:00:00.0000000",
                             "2024-02-29T23:59:59.9999999", "2026-12-23T01:18:30.1234567"}) {
        auto parsed = DateTime::ParseIso(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToIsoString(), text);
    }
    // The fraction may be left out when reading, but an eighth digit is refused.
    EXPECT_EQ(DateTime::ParseIso("1970-01-01T00:00:00")->ticks, DateTime::kUnixEpochTicks);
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
    // The offset changes local time alone: 1000 + 3600 = 4600, with UTC still at 1000.
    EXPECT_EQ(clock.LocalNow(), DateTime::FromUnixSeconds(4600));
    clock.AdvanceSeconds(60);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromUnixSeconds(1060));
}

}  // namespace
}  // namespace engine
