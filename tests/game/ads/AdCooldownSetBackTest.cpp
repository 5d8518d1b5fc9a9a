// The ad gate's cooldowns on a wall clock set back (and forward again): second by second, each type
// is ready exactly when it would be on an untouched clock, never sooner and never later. The wall
// clock follows the run's real time, as in the headless program.
#include "game/ads/AdsTestFixture.h"

#include <ostream>
#include <vector>

namespace game::testing {
namespace {

using Type = ads::EnumAdType;
using Placement = ads::EnumAdPlacementType;

constexpr float kInterstitialCooldown = 60.0f;
constexpr float kRewardedCooldown = 20.0f;

// Something done at a second of the run, before that second's look at the gate.
struct At {
    int second;
    enum class Do { Back, Forward, ShowRewarded } what;
    double clockSeconds = 0.0;  // how far the clock moves (only on the moved clock)
};

struct CooldownCase {
    const char* name;
    int seconds;  // how long the run looks
    std::vector<At> events;
    friend void PrintTo(const CooldownCase& c, std::ostream* os) { *os << c.name; }
};

class AdCooldownSetBackTest : public AdsTest, public ::testing::WithParamInterface<CooldownCase> {
protected:
    void StartWithCooldowns() {
        runtime.clock.FollowRealTime(runtime.time);
        StartGame([](GameData& d) {
            d.ads.interstitialTriggers = {
                ads::AdTriggerSettings{{Placement::LevelComplete}, kInterstitialCooldown, true, 0}};
            d.ads.rewardedTriggers = {
                ads::AdTriggerSettings{{Placement::AdditionalPlace}, kRewardedCooldown, true, 0}};
        });
    }
    // The ad is shown and watched to its end at once.
    void ShowAndClose(Type type, Placement placement) {
        Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
        Ads().TryShowAd(type, placement);
        session->StepFrames(2);
        ASSERT_TRUE(Ads()._paused) << "the ad shows";
        Network().CloseShownAd(true);
        session->StepFrames(2);
        ASSERT_FALSE(Ads()._paused);
    }
    // Per second: "I" when an interstitial would pass the gate, "R" when a rewarded ad would.
    std::vector<std::string> Timeline(const CooldownCase& c, bool moveTheClock) {
        StartWithCooldowns();
        ShowAndClose(Type::Interstitial, Placement::LevelComplete);
        std::vector<std::string> seen;
        for (int second = 0; second <= c.seconds; ++second) {
            for (const At& at : c.events) {
                if (at.second != second) {
                    continue;
                }
                if (at.what == At::Do::ShowRewarded) {
                    ShowAndClose(Type::Rewarded, Placement::AdditionalPlace);
                } else if (moveTheClock) {
                    runtime.clock.AdvanceSeconds(at.what == At::Do::Back ? -at.clockSeconds
                                                                         : at.clockSeconds);
                }
            }
            std::string now;
            now += Ads().AdCanBeShownIfLoaded(Type::Interstitial, Placement::LevelComplete) ? "I" : "-";
            now += Ads().AdCanBeShownIfLoaded(Type::Rewarded, Placement::AdditionalPlace) ? "R" : "-";
            seen.push_back(now);
            session->StepSeconds(1.0f);
        }
        return seen;
    }
};

TEST_P(AdCooldownSetBackTest, EveryAdIsReadyWhenItWouldBeOnAnUntouchedClock) {
    const CooldownCase& c = GetParam();
    const auto untouched = Timeline(c, false);
    ASSERT_EQ(untouched.front(), "--") << "both held back right after the ad";
    ASSERT_EQ(untouched.back().substr(0, 1), "I") << "the run looks past the interstitial's cooldown";
    EXPECT_EQ(Timeline(c, true), untouched);
}

using Do = At::Do;

INSTANTIATE_TEST_SUITE_P(
    Gate, AdCooldownSetBackTest,
    ::testing::Values(
        CooldownCase{"BackAnHour", 65, {{10, Do::Back, 3600}}},
        CooldownCase{"BackAndForwardAnHour", 65, {{10, Do::Back, 3600}, {20, Do::Forward, 3600}}},
        CooldownCase{
            "BackADayAndForwardAfterTheCooldown", 70, {{5, Do::Back, 86400}, {63, Do::Forward, 86400}}},
        // A rewarded ad while the clock is back holds the interstitial back from its own end.
        CooldownCase{"ARewardedAdWhileTheClockIsBack",
                     95,
                     {{5, Do::Back, 3600}, {25, Do::ShowRewarded}, {40, Do::Forward, 3600}}},
        CooldownCase{"ManySmallSteps",
                     65,
                     {{3, Do::Back, 30},
                      {6, Do::Back, 30},
                      {9, Do::Forward, 20},
                      {12, Do::Back, 10},
                      {15, Do::Forward, 50}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
