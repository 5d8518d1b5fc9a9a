#include "app/bot/BotSummary.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace app::testing {
namespace {

LevelReport Report(LevelOutcome outcome, int taps, double seconds, std::optional<int> timeLeft = std::nullopt,
                   double livesWaitSeconds = 0.0, std::vector<OfferTaken> taken = {}) {
    LevelReport r;
    r.outcome = outcome;
    r.taps = taps;
    r.seconds = seconds;
    r.timeLeft = timeLeft;
    r.livesWaitSeconds = livesWaitSeconds;
    r.offersTaken = std::move(taken);
    return r;
}

TEST(BotSummaryTest, CountsEachOutcomeAndAveragesOverAllLevels) {
    BotSummary summary;
    const OfferTaken ad{LevelReport::kAdditionalPlace, OfferChoice::Ad};
    const OfferTaken declined{LevelReport::kTimeIsUp, OfferChoice::Declined};
    summary.Add(Report(LevelOutcome::LevelComplete, 10, 20.0, 7, 0.0, {ad}));
    summary.Add(Report(LevelOutcome::LevelComplete, 20, 30.0, 3, 0.0, {ad, ad}));
    summary.Add(Report(LevelOutcome::Stuck, 5, 8.0, 1));
    summary.Add(Report(LevelOutcome::Timeout, 1, 2.0));
    summary.Add(Report(LevelOutcome::LevelFailed, 4, 5.0, 0, 1750.25, {declined}));
    std::ostringstream out;
    summary.Print(out);
    // The least time left counts completed levels only: a failed one always has none left.
    EXPECT_EQ(
        out.str(),
        "levels  completed  failed  stuck  timeout  mean taps  mean seconds  least time left  lives wait s"
        "  ads watched\n"
        "     5          2       1      1        1        8.0          13.0                3          1750"
        "            3\n");

    std::ostringstream empty;
    BotSummary().Print(empty);
    EXPECT_NE(empty.str().find("     0 "), std::string::npos) << "no level: zeros, no division by zero";
    EXPECT_NE(empty.str().find(" - "), std::string::npos) << "no countdown: no least time left";
}

}  // namespace
}  // namespace app::testing
