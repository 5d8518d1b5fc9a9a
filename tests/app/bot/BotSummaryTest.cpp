/*
 * Feeds hand-made level reports to BotSummary and compares the table it prints, both with levels
 * and without.
 */
#include "app/bot/BotSummary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app::testing {
namespace {

// Fields not set here keep LevelReport's defaults.
LevelReport Report(LevelOutcome outcome, int taps, double seconds) {
    LevelReport r;
    r.outcome = outcome;
    r.taps = taps;
    r.seconds = seconds;
    return r;
}

TEST(BotSummaryTest, CountsEachOutcomeAndAveragesOverAllLevels) {
    BotSummary summary;
    summary.Add(Report(LevelOutcome::LevelComplete, 10, 20.0));
    summary.Add(Report(LevelOutcome::LevelComplete, 20, 30.0));
    summary.Add(Report(LevelOutcome::Stuck, 5, 8.0));
    summary.Add(Report(LevelOutcome::Timeout, 1, 2.0));
    summary.Add(Report(LevelOutcome::LevelFailed, 4, 5.0));
    std::ostringstream out;
    summary.Print(out);
    // The means divide by all five levels, not just the two completed: taps 40 / 5 = 8.0, seconds
    // 65 / 5 = 13.0.
    EXPECT_EQ(out.str(),
              "levels  completed  failed  stuck  timeout  mean taps  mean seconds\n"
              "     5          2       1      1        1        8.0          13.0\n");

    std::ostringstream empty;
    BotSummary().Print(empty);
    EXPECT_NE(empty.str().find("     0 "), std::string::npos) << "no level: zeros, no division by zero";
}

}  // namespace
}  // namespace app::testing
