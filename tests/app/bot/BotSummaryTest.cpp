/*
 * Feeds a BotSummary a hand-made run of level reports and compares the printed table with the
 * expected text, character for character. A small builder fills the reports, the summary gathers
 * them through Add, and Print writes totals and means to a stream. A second summary that got no
 * report checks what an empty run prints.
 */
#include "app/bot/BotSummary.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace app::testing {
namespace {

// The trailing defaults let a row give just the figures it is about. Arguments are positional and
// several neighbours are plain ints, so a swapped pair still compiles and shows up as a wrong
// total.
LevelReport Report(LevelOutcome outcome, int taps, double seconds, std::optional<int> timeLeft = std::nullopt,
                   double livesWaitSeconds = 0.0, std::vector<OfferTaken> taken = {}, int coinsSpent = 0,
                   int livesLost = 0, int stars = 0, int hintsUsed = 0) {
    LevelReport r;
    r.coinsSpent = coinsSpent;
    r.livesLost = livesLost;
    r.stars = stars;
    r.hintsUsed = hintsUsed;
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
    const OfferTaken coins{LevelReport::kNoFreePlaces, OfferChoice::Coins};
    const OfferTaken shop{LevelReport::kGetMoreLives, OfferChoice::Shop};
    summary.Add(Report(LevelOutcome::LevelComplete, 10, 20.0, 7, 0.0, {ad}, 0, 0, 25, 1));
    summary.Add(Report(LevelOutcome::LevelComplete, 20, 30.0, 3, 0.0, {ad, coins, ad}, 100, 0, 40, 2));
    // This level's 1 is lower than the completed levels' 7 and 3, yet the table must print 3.
    summary.Add(Report(LevelOutcome::Stuck, 5, 8.0, 1));
    summary.Add(Report(LevelOutcome::Timeout, 1, 2.0, std::nullopt, 0.0, {shop}, 0, 1));
    summary.Add(Report(LevelOutcome::LevelFailed, 4, 5.0, 0, 1750.25, {declined}, 0, 1));
    // A level that never started still counts in the means: 40 taps over 6 levels print as 6.7,
    // and 65 seconds as 10.8.
    auto withChests = Report(LevelOutcome::NotStarted, 0, 0.0);
    withChests.chestsOpened = {{"Stars", 100, 0, 1}, {"Levels", 150, 1, 1}};
    summary.Add(withChests);
    std::ostringstream out;
    summary.Print(out);
    // The least time left counts completed levels only: a failed one always has none left. Offers
    // met are the openings; those taken, the ones answered with an ad or coins.
    EXPECT_EQ(
        out.str(),
        "levels  completed  failed  stuck  timeout  not started  mean taps  mean seconds  least time left"
        "  lives wait s  ads watched  offers met  offers taken  coins spent  lives lost  stars  hints used"
        "  chests opened\n"
        "     6          2       1      1        1            1        6.7          10.8                3"
        "          1750            3           6             4          100           2     65           "
        "3              2\n");

    std::ostringstream empty;
    BotSummary().Print(empty);
    EXPECT_NE(empty.str().find("     0 "), std::string::npos) << "no level: zeros, no division by zero";
    EXPECT_NE(empty.str().find(" - "), std::string::npos) << "no countdown: no least time left";
}

}  // namespace
}  // namespace app::testing
