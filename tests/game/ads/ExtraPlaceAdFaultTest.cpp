#include "game/ads/AdsTestFixture.h"

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// Every fault of the ad network, met the way a player meets it: through the extra place button.
class ExtraPlaceAdFaultTest : public AdsTest {
protected:
    // Starts a level with the button up and the first rewarded ad loaded.
    void StartWithAdReady(std::function<void(GameData&)> edit = {}) {
        StartGame(std::move(edit));
        ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
        ASSERT_TRUE(OpenPlaceBtn().gameObject().ActiveInHierarchy());
        ASSERT_TRUE(OpenPlaceBtn().interactable);
        events.clear();
    }
    // Waits real time frame by frame until the adapter starts its next load; returns the wait.
    double WaitForNextLoad(double limit) {
        const double start = RealTime();
        while (!RewardedAdapter().Loading().InFlight() && RealTime() - start < limit) {
            session->Step();
        }
        return RealTime() - start;
    }

    // Each failed rewarded load as the adapter has scheduled its retry.
    struct Failure {
        double at;
        double due;
        int count;
    };
    void WatchLoadFailures() {
        subs.push_back(Network().OnRewardedLoadFailed.Subscribe([this](const std::string&, int) {
            const auto& loading = RewardedAdapter().Loading();
            failures.push_back({RealTime(), loading.RetryDue().value_or(-1.0), loading.Failures()});
        }));
    }
    std::vector<Failure> failures;
};

TEST_F(ExtraPlaceAdFaultTest, WithoutFillTheButtonStaysDisabledAndATapAsksNothing) {
    Network().SetFill(false);
    StartGame();
    Settle(20.0f);
    EXPECT_FALSE(OpenPlaceBtn().interactable);
    TapOpenPlace();
    session->StepFrames(5);
    EXPECT_FALSE(Network().AdOnScreen());
    EXPECT_EQ(Ads().lastAdType, ads::EnumAdType::None);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(PlaceOpened());
}

TEST_F(ExtraPlaceAdFaultTest, TheFirstRetryWaitsTheSettingInRealTimeEvenWhileTheGameStandsStill) {
    Network().SetFill(false);
    Start();
    Record();
    WatchLoadFailures();
    while (failures.empty() && RealTime() < 5.0) {
        session->Step();
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NEAR(failures[0].due - failures[0].at, 5.0, 1e-6);  // reloadAdDelayAfterLoadFailed
    // An offer stops the game exactly when its ad is wanted.
    runtime.time.timeScale = 0.0f;
    Network().SetFill(true);
    ASSERT_DOUBLE_EQ(RealTime(), failures[0].at);
    EXPECT_NEAR(WaitForNextLoad(30.0), 5.0, kFrame + 1e-6);
    session->StepFrames(2);
    EXPECT_TRUE(OpenPlaceBtn().interactable);
    EXPECT_EQ(RewardedAdapter().Loading().Failures(), 0);
    EXPECT_EQ(Count("loaded Rewarded"), 1);
}

TEST_F(ExtraPlaceAdFaultTest, ConsecutiveFailuresWaitLongerWithinTheCapAndASuccessResetsTheWait) {
    Network().SetFill(false);
    Start(1, [](GameData& d) {
        d.ads.reloadAdDelayAfterLoadFailed = 1.0f;
        d.ads.reloadAdDelayMax = 6.0f;
    });
    Record();
    WatchLoadFailures();
    while (failures.size() < 7 && RealTime() < 60.0) {
        session->Step();
    }
    ASSERT_EQ(failures.size(), 7u);
    // d = min(6, 1 * 2^(n-1)): 1, 2, 4, 6, 6, 6, 6; the first waits d, later ones a draw in [d/2, d].
    const double caps[] = {1, 2, 4, 6, 6, 6, 6};
    std::vector<double> waits;
    for (size_t i = 0; i < failures.size(); ++i) {
        waits.push_back(failures[i].due - failures[i].at);
        EXPECT_EQ(failures[i].count, static_cast<int>(i) + 1);
        EXPECT_LE(waits[i], caps[i] + 1e-6) << "failure " << i + 1;
        EXPECT_GE(waits[i], caps[i] / 2 - 1e-6) << "failure " << i + 1;
        if (i > 0) {
            // The retry ran when it was due; its answer came a frame later.
            EXPECT_NEAR(failures[i].at - failures[i - 1].due, kFrame, kFrame + 1e-6) << "failure " << i + 1;
        }
    }
    EXPECT_NEAR(waits[0], 1.0, 1e-6);
    // The draws spread the players' retries: not every capped wait is the cap.
    EXPECT_FALSE(waits[4] == waits[5] && waits[5] == waits[6]);

    Network().SetFill(true);
    WaitForNextLoad(10.0);
    session->StepFrames(2);
    EXPECT_TRUE(OpenPlaceBtn().interactable);
    EXPECT_EQ(RewardedAdapter().Loading().Failures(), 0);
    EXPECT_FALSE(RewardedAdapter().Loading().RetryDue().has_value());
}

TEST_F(ExtraPlaceAdFaultTest, ASlowLoadKeepsTheButtonDisabledUntilItLandsWithOneLoadInFlight) {
    Network().SetLoadLatencyFrames(90);
    StartGame();
    EXPECT_FALSE(OpenPlaceBtn().interactable);
    EXPECT_TRUE(RewardedAdapter().Loading().InFlight());
    Settle(1.0f);
    EXPECT_TRUE(OpenPlaceBtn().interactable);
    EXPECT_EQ(Count("loaded Rewarded"), 1);
    EXPECT_EQ(Count("loaded Interstitial"), 1);
}

TEST_F(ExtraPlaceAdFaultTest, AnAdThatFailsToDisplayOpensNoPlaceAndTheNextAdLoads) {
    StartWithAdReady();
    Network().SetEnding(Ending::FailedToDisplay);
    TapOpenPlace();
    EXPECT_FALSE(OpenPlaceBtn().interactable);
    session->StepFrames(3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "display failed"}));
    EXPECT_FALSE(PlaceOpened());
    EXPECT_FALSE(Ads()._paused);
    EXPECT_TRUE(OpenPlaceBtn().interactable);
}

TEST_F(ExtraPlaceAdFaultTest, AnAdClosedEarlyOpensNoPlaceAndKeepsTheCounters) {
    StartWithAdReady();
    Network().SetEnding(Ending::ClosedEarly);
    TapOpenPlace();
    session->StepFrames(3);
    session->StepSeconds(3.0f);  // past the wait for a late reward
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "displayed", "not watched"}));
    EXPECT_FALSE(PlaceOpened());
    EXPECT_EQ(Ads().rewardedWatchedTimes, 0);
    EXPECT_EQ(Ads().adWatchedTimes, 0);
    EXPECT_FALSE(RewardedAdapter().GiveReward());
    EXPECT_FALSE(Ads()._paused);
}

TEST_F(ExtraPlaceAdFaultTest, ARewardBeforeTheCloseOpensThePlaceOnce) {
    StartWithAdReady();
    Network().SetEnding(Ending::Watched);
    Network().SetClickOnShow(true);
    TapOpenPlace();
    session->StepFrames(3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "displayed", "watched"}));
    EXPECT_TRUE(PlaceOpened());
    EXPECT_EQ(Levels().OpenedPlaces().size(), 7u);
    EXPECT_EQ(Ads().rewardedWatchedTimes, 1);
    EXPECT_EQ(Ads().adWatchedTimes, 1);
    EXPECT_EQ(Ads().adClickedTimes, 1);
    EXPECT_TRUE(Ads().lastAdClicked);
    EXPECT_FALSE(RewardedAdapter().GiveReward());
    EXPECT_FALSE(OpenPlaceBtn().gameObject().ActiveSelf());
}

// A network that reports the reward after the close: within the wait it still pays this ad, later
// it pays nothing, and in neither case a later ad closed early.
struct LateRewardCase {
    const char* name;
    float secondsAfterClose;
    bool paid;
};

class LateRewardTest : public ExtraPlaceAdFaultTest, public ::testing::WithParamInterface<LateRewardCase> {};

TEST_P(LateRewardTest, OneOnWatchedPerAdAndTheNextEarlyClosePaysNothing) {
    const LateRewardCase& c = GetParam();
    StartWithAdReady();
    engine::LogCapture log;
    Network().SetEnding(Ending::StaysOnScreen);
    TapOpenPlace();
    session->StepFrames(2);
    EXPECT_TRUE(Ads()._paused);  // the level countdown holds while a rewarded ad shows too
    Network().CloseShownAd(false);
    session->StepSeconds(c.secondsAfterClose);
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    session->StepSeconds(3.0f);

    EXPECT_EQ(Count("watched") + Count("not watched"), 1);
    EXPECT_EQ(Count("watched"), c.paid ? 1 : 0);
    EXPECT_EQ(PlaceOpened(), c.paid);
    EXPECT_EQ(Ads().rewardedWatchedTimes, c.paid ? 1 : 0);
    EXPECT_FALSE(RewardedAdapter().GiveReward());
    EXPECT_FALSE(Ads()._paused);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "rewarded while its ad is None"), !c.paid);

    // The next ad is closed early: nothing left over pays it.
    if (c.paid) {
        Levels().StartClassic();
        session->StepFrames(3);
    }
    events.clear();
    Network().SetEnding(Ending::ClosedEarly);
    TapOpenPlace();
    session->StepSeconds(3.0f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "displayed", "not watched"}));
    EXPECT_FALSE(PlaceOpened());
}

INSTANTIATE_TEST_SUITE_P(Grace, LateRewardTest,
                         ::testing::Values(LateRewardCase{"WithinTheGrace", 1.0f, true},
                                           LateRewardCase{"BeyondTheGrace", 2.5f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ExtraPlaceAdFaultTest, ARepeatedRewardAndAStrayCloseAreDropped) {
    StartWithAdReady();
    engine::LogCapture log;
    Network().SetEnding(Ending::StaysOnScreen);
    TapOpenPlace();
    session->StepFrames(2);
    const std::string unit = Ads().UnitIdOf(ads::EnumAdType::Rewarded);
    Network().SendReward(unit);
    Network().SendReward(unit);
    session->StepFrames(2);
    Network().CloseShownAd(false);
    session->StepFrames(2);
    Ads().Service().OnRewardedHidden.Raise(unit);
    session->StepFrames(2);
    EXPECT_EQ(Count("watched"), 1);
    EXPECT_EQ(Count("not watched"), 0);
    EXPECT_EQ(Ads().rewardedWatchedTimes, 1);
    EXPECT_TRUE(log.Contains("rewarded twice"));
    EXPECT_TRUE(log.Contains("closed while its ad is None"));
}

}  // namespace game::testing
