/*
 * Checks the rules that decide whether an ad may be shown: minimum level, cooldown since the last
 * ad, a bought no-ads product, an ad already on screen and a placement without a rule. Each test
 * starts a game with its own trigger rules, sets the state the gate reads, then asks or requests
 * an ad. Results are read from the answer, the raised events and the recorded last ad. Time moves
 * through the runtime's clock, and ads open and close as the session steps its frames.
 */
#include "engine/core/DateTime.h"
#include "game/ads/AdsTestFixture.h"
#include "game/purchases/PurchasesFeature.h"

#include <cmath>

namespace game::testing {
namespace {

using Type = ads::EnumAdType;
using Placement = ads::EnumAdPlacementType;

// Cooldown is in seconds. The level is counted from one, as the table of cases below shows.
ads::AdTriggerSettings Rule(std::vector<Placement> placements, float cooldown, bool updatesLastAdTicks,
                            int minLevel) {
    return ads::AdTriggerSettings{std::move(placements), cooldown, updatesLastAdTicks, minLevel};
}

constexpr int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;

}  // namespace

class AdGateTest : public AdsTest {
protected:
    // One rule for the rewarded extra place and one for the level-complete interstitial.
    void StartWithRules(float cooldown, int minLevel, bool updatesLastAdTicks = true) {
        // The lambda copies its arguments and replaces both rule lists before the game is built,
        // so the built-in rules for these two types do not take part.
        StartGame([=](GameData& d) {
            d.ads.rewardedTriggers = {
                Rule({Placement::AdditionalPlace}, cooldown, updatesLastAdTicks, minLevel)};
            d.ads.interstitialTriggers = {
                Rule({Placement::LevelComplete}, cooldown, updatesLastAdTicks, minLevel)};
        });
        // With both ads loaded, a later refusal must come from the gate and not from a missing ad.
        ASSERT_TRUE(Ads().AdLoaded(Type::Rewarded));
        ASSERT_TRUE(Ads().AdLoaded(Type::Interstitial));
        // Drops what the start-up raised, so the tests compare just the events of their own
        // requests.
        events.clear();
    }
    // Local time, the same scale as lastAdTicks, which the tests compare with it directly.
    int64_t Now() { return runtime.clock.LocalNow().ticks; }
    // Adds a bought product straight to the purchase records, with no purchase flow. It has to run
    // after the game has started, since the feature is looked up in the live scene.
    void BuyNoAds() {
        ProductLocalData noAds;
        noAds.type = purchases::PurchasesFeature::kNoAdsProductType;
        noAds.bought = true;
        Hub<purchases::PurchasesFeature>().products->push_back(noAds);
    }
};

// One row of the gate table: the rule, the player's state and the expected answer.
struct GateCase {
    const char* name;
    ads::EnumAdType type;
    float cooldown;
    int minLevel;
    int completeLevels;
    double secondsSinceLastAd;  // NaN: no ad yet in this launch
    bool noAdsBought;
    bool allowed;
};

// AdGateTest already derives from the test base, so the parameter comes in through the interface
// class; TestWithParam would bring in a second test base.
class AdGateTableTest : public AdGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdGateTableTest, PassesOrRefusesAndARefusalRecordsNothing) {
    const GateCase& c = GetParam();
    StartWithRules(c.cooldown, c.minLevel);
    Levels().completeLevelsCount = c.completeLevels;
    // NaN does not equal itself, so the "no ad yet" rows need isnan; they leave lastAdTicks at its
    // launch value.
    if (!std::isnan(c.secondsSinceLastAd)) {
        // Places the last ad in the past, rounding to whole ticks so that 59.9 and 60.0 seconds
        // fall cleanly on either side of a 60 second cooldown.
        Ads().lastAdTicks =
            Now() - static_cast<int64_t>(std::llround(c.secondsSinceLastAd * kTicksPerSecond));
    }
    if (c.noAdsBought) {
        BuyNoAds();
    }
    // Each type is asked for the one placement that its rule names, so a missing rule cannot be
    // the cause of a refusal.
    const Placement placement =
        c.type == Type::Rewarded ? Placement::AdditionalPlace : Placement::LevelComplete;
    EXPECT_EQ(Ads().AdCanBeShownIfLoaded(c.type, placement), c.allowed);
    EXPECT_EQ(Ads().AdReady(c.type, placement), c.allowed);

    // Keeps the ad open, so no closing event mixes with the two expected ones.
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Ads().TryShowAd(c.type, placement);
    if (c.allowed) {
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show"}));
        EXPECT_EQ(Ads().lastAdType, c.type);
        EXPECT_EQ(Ads().lastAdPlacement, placement);
    } else {
        EXPECT_TRUE(TakeEvents().empty());
        // A refused request must leave the record as it was at launch, or a later reader would
        // take it for an ad that ran.
        EXPECT_EQ(Ads().lastAdType, Type::None);
        EXPECT_EQ(Ads().lastAdPlacement, Placement::None);
        EXPECT_FALSE(Ads()._paused);
    }
}

constexpr double kNoAdYet = std::numeric_limits<double>::quiet_NaN();

// The level rule compares the level being played, which is completed levels plus one: a minimum of
// 3 refuses after 1 level (playing 2) and passes after 2 (playing 3), while minimums 0 and 1 both
// pass at the start. The cooldown ends exactly on its limit, so 59.9 of 60 seconds is refused and
// 60.0 passes. A no-ads purchase stops interstitials and leaves rewarded ads alone.
INSTANTIATE_TEST_SUITE_P(
    Gate, AdGateTableTest,
    ::testing::Values(
        GateCase{"MinLevel3WithOneLevelDone", Type::Rewarded, 0, 3, 1, kNoAdYet, false, false},
        GateCase{"MinLevel3WithTwoLevelsDone", Type::Rewarded, 0, 3, 2, kNoAdYet, false, true},
        GateCase{"MinLevel0AtTheFirstLevel", Type::Interstitial, 0, 0, 0, kNoAdYet, false, true},
        GateCase{"MinLevel1AtTheFirstLevel", Type::Interstitial, 0, 1, 0, kNoAdYet, false, true},
        GateCase{"Cooldown60At59_9s", Type::Rewarded, 60, 0, 0, 59.9, false, false},
        GateCase{"Cooldown60At60_0s", Type::Rewarded, 60, 0, 0, 60.0, false, true},
        GateCase{"InterstitialCooldown60At59_9s", Type::Interstitial, 60, 0, 0, 59.9, false, false},
        GateCase{"Cooldown0RightAfterAnAd", Type::Interstitial, 0, 0, 0, 0.0, false, true},
        GateCase{"FirstAdOfALaunchIsNotHeldBack", Type::Interstitial, 60, 0, 0, kNoAdYet, false, true},
        GateCase{"NoAdsRefusesInterstitials", Type::Interstitial, 0, 0, 5, kNoAdYet, true, false},
        GateCase{"NoAdsLeavesRewardedAds", Type::Rewarded, 0, 0, 5, kNoAdYet, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdGateTest, APassingRequestIsRecordedBeforeItsEventsAreRaised) {
    StartWithRules(0, 0);
    std::vector<std::string> seen;
    auto sub = Ads().OnTriggered.Subscribe([&] {
        // Read inside the callback, since the point is what a subscriber finds at that moment; a
        // check after TryShowAd would also pass if the record were written late.
        seen.push_back(std::string(ads::ToString(Ads().lastAdType)) + " " +
                       ads::ToString(Ads().lastAdPlacement));
    });
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Ads().TryShowAd(Type::Interstitial, Placement::LevelComplete);
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial LevelComplete"}));
}

TEST_F(AdGateTest, AClockSetBackRestartsTheCooldownFromNowInsteadOfHoldingAdsBack) {
    StartWithRules(60, 0);
    // The last ad ended "tomorrow": the clock was set back a day since.
    Ads().lastAdTicks = Now() + 86'400 * kTicksPerSecond;
    // The question itself changes state: finding the last ad in the future, the gate moves
    // lastAdTicks to now and refuses, which the next line confirms.
    EXPECT_FALSE(Ads().AdCanBeShownIfLoaded(Type::Rewarded, Placement::AdditionalPlace));
    EXPECT_EQ(Ads().lastAdTicks, Now());
    runtime.clock.AdvanceSeconds(59.9);
    EXPECT_FALSE(Ads().AdCanBeShownIfLoaded(Type::Interstitial, Placement::LevelComplete));
    // Brings the wait to 59.9 + 0.1 = 60 seconds from the reset. Without the reset, the wait would
    // be a day longer.
    runtime.clock.AdvanceSeconds(0.1);
    EXPECT_TRUE(Ads().AdCanBeShownIfLoaded(Type::Rewarded, Placement::AdditionalPlace));
    EXPECT_TRUE(Ads().AdCanBeShownIfLoaded(Type::Interstitial, Placement::LevelComplete));
}

TEST_F(AdGateTest, ARequestWhileAnAdIsOnScreenIsRefusedAndKeepsTheShownAdsPlacement) {
    StartWithRules(0, 0);
    engine::LogCapture log;
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Ads().TryShowAd(Type::Rewarded, Placement::AdditionalPlace);
    // The request does not open the ad by itself; frames have to run before it is on screen.
    session->StepFrames(2);
    ASSERT_TRUE(Network().AdOnScreen());
    // Discards the events of the first request, so the empty check below covers the two refused
    // ones.
    TakeEvents();

    EXPECT_FALSE(Ads().AdReady(Type::Interstitial, Placement::LevelComplete));
    Ads().TryShowAd(Type::Interstitial, Placement::LevelComplete);
    Ads().TryShowAd(Type::Rewarded, Placement::AdditionalPlace);
    EXPECT_TRUE(TakeEvents().empty());
    // The interstitial request must not overwrite this, because the rewarded ad is still open and
    // its close belongs to its own placement.
    EXPECT_EQ(Ads().lastAdType, Type::Rewarded);
    EXPECT_EQ(Ads().lastAdPlacement, Placement::AdditionalPlace);
    EXPECT_TRUE(log.Contains("an ad is on screen"));

    // Once it is closed, requests pass again.
    Network().CloseShownAd(true);
    // The close, too, is handled in a frame, after which "watched" is the one new event.
    session->StepFrames(2);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"watched"}));
    EXPECT_TRUE(Ads().AdCanBeShownIfLoaded(Type::Interstitial, Placement::LevelComplete));
}

// The clock of the last ad is one for both types and counts from the end of the ad.
class UpdatesLastAdTicksTest : public AdGateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpdatesLastAdTicksTest, ARewardedAdSetsTheClockAtItsCloseOnlyWhenItsRuleSaysSo) {
    const bool updates = GetParam();
    StartGame([=](GameData& d) {
        d.ads.rewardedTriggers = {Rule({Placement::AdditionalPlace}, 0, updates, 0)};
        d.ads.interstitialTriggers = {Rule({Placement::LevelComplete}, 60, true, 0)};
    });
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Ads().TryShowAd(Type::Rewarded, Placement::AdditionalPlace);
    session->StepFrames(2);
    // Puts 30 seconds between opening and closing, so a clock taken at the opening would differ
    // from closedAt.
    runtime.clock.AdvanceSeconds(30);
    const int64_t closedAt = Now();
    Network().CloseShownAd(true);
    session->StepFrames(2);

    // Zero means no ad has set the clock in this launch. The interstitial's 60 second cooldown
    // then does not apply, whereas after an updating ad no time has passed and it is refused.
    EXPECT_EQ(Ads().lastAdTicks, updates ? closedAt : 0);
    // A rewarded ad under an updating rule holds back the next interstitial too.
    EXPECT_EQ(Ads().AdCanBeShownIfLoaded(Type::Interstitial, Placement::LevelComplete), !updates);
}

TEST_P(UpdatesLastAdTicksTest, AnAdThatFailsToDisplayEndsTooAndSetsTheClockAsItsRuleSays) {
    const bool updates = GetParam();
    StartGame(
        [=](GameData& d) { d.ads.interstitialTriggers = {Rule({Placement::LevelComplete}, 0, updates, 0)}; });
    Network().SetEnding(engine::LocalAdService::Ending::FailedToDisplay);
    Ads().TryShowAd(Type::Interstitial, Placement::LevelComplete);
    session->StepFrames(2);
    // No time is advanced in this test, so the clock at the failure equals Now().
    EXPECT_EQ(Ads().lastAdTicks, updates ? Now() : 0);
}

INSTANTIATE_TEST_SUITE_P(Gate, UpdatesLastAdTicksTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Updates" : "DoesNotUpdate"; });

TEST_F(AdGateTest, APlacementWithoutARuleIsRefusedWithOneErrorLogged) {
    StartWithRules(0, 0);
    engine::LogCapture log;
    // The rules name AdditionalPlace and LevelComplete, so Hints has none.
    Ads().TryShowAd(Type::Rewarded, Placement::Hints);
    Ads().TryShowAd(Type::Rewarded, Placement::Hints);
    EXPECT_FALSE(Ads().AdReady(Type::Rewarded, Placement::Hints));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Ads().lastAdPlacement, Placement::None);
    int errors = 0;
    for (const auto& line : log.Lines()) {
        // Adds one per matching line, as the condition converts to 0 or 1. Three askings for Hints
        // must leave a total of 1.
        errors += line.level == engine::LogLevel::Error && line.text.find("Hints") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(AdGateTest, TheClockOfTheLastAdStartsAtZeroAtEveryLaunch) {
    StartWithRules(60, 0);
    Ads().TryShowAd(Type::Rewarded, Placement::AdditionalPlace);
    session->StepFrames(3);
    // Proves the ad ended and set the clock, or the zero after the relaunch would show nothing.
    ASSERT_NE(Ads().lastAdTicks, 0);
    session->Relaunch();
    session->Step();
    EXPECT_EQ(Ads().lastAdTicks, 0);
    EXPECT_EQ(Ads().lastAdType, Type::None);
}

}  // namespace game::testing
