// Every counter the record accepts may already stand at its type's largest value: play adds to it
// and it stays there (the test run has UBSan, which stops at a signed overflow). The wall clock too
// stops at the last date instead of wrapping.
#include "engine/ui/Button.h"
#include "game/ads/AdsTestFixture.h"
#include "game/clock/TimerFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/wallet/WalletTestFixture.h"
#include "helpers/board_player.h"

#include <fmt/format.h>

#include <limits>

namespace game::testing {
namespace {

using levels::EnumLevelState;

constexpr int kLargest = std::numeric_limits<int>::max();

class CounterSaturationTest : public WalletTestOn<AdsTest> {
protected:
    void StoreLargestCounters() {
        StoreRecord(fmt::format(
            R"({{"dataVersion":1.0,"sessionsCount":{0},"completeLevelsCount":{0},"coins":{0},"hints":{0},
                "hintsUsedAtLevel":{0},"starsCount":{0},"additionalTimeBoughtTimes":{0},"adClickedTimes":{0},
                "rewardedWatchedTimes":{0},"adWatchedTimes":{0},"tourneysCountPlayed":{0},"tourneysCountWon":{0},
                "lastTourneyDifficulty":{0},"nextCheckpointAtProgressBarReward":{0},
                "lastLevelStartAtFirstDaySent":{0},"rateUs":{{"lastRatedLevel":{0}}},
                "playerLevel":{{"level":{0}}},"chests":[{{"chest":1,"progress":{0}}}],
                "lives":{{"lastUseTicks":{1},"livesCount":{0}}}}})",
            kLargest, std::numeric_limits<int64_t>::max()));
    }
    hints::HintsFeature& Hints() { return Hub<hints::HintsFeature>(); }
    clock::TimerFeature& Timer() { return Hub<clock::TimerFeature>(); }
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        TapUi(button->gameObject().Path());
        session->Step();
    }
    // The ad on screen is watched to its end.
    void WatchTheAd() {
        session->StepFrames(2);
        ASSERT_TRUE(Network().AdOnScreen());
        Network().CloseShownAd(true);
        session->StepFrames(2);
    }
};

TEST_F(CounterSaturationTest, PlayAddsToCountersAtTheirLargestAndTheyStayThere) {
    StoreLargestCounters();
    StartInLobby();
    Record();
    Settle(1.0f);
    EXPECT_EQ(Levels().sessionsCount, kLargest) << "one more start";
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lives().livesCount, kLargest);
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Network().SetClickOnShow(true);

    PressPlay();
    Settle(2.0f);
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    // The level's own counters start from 0 with the level: the player left it and comes back to it
    // with them at their largest.
    runtime.OnApplicationQuit.Raise();
    auto left = nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
    for (const char* key : {"hintsUsedAtLevel", "additionalTimeBoughtTimes", "starsCount"}) {
        left[key] = kLargest;
    }
    StoreRecord(left.dump());
    StartInLobby();
    Record();
    Settle(1.0f);
    PressPlay();
    Settle(2.0f);
    ASSERT_TRUE(Levels().isLevelContinued);
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    Network().SetClickOnShow(true);
    // The extra place for a rewarded ad, clicked on: every ad count one more.
    TapOpenPlace();
    WatchTheAd();
    EXPECT_TRUE(PlaceOpened());
    EXPECT_EQ(Ads().rewardedWatchedTimes, kLargest);
    EXPECT_EQ(Ads().adWatchedTimes, kLargest);
    EXPECT_EQ(Ads().adClickedTimes, kLargest);

    // The countdown runs out; more time for coins is one more continuation bought.
    for (int frame = 0; !Timer().isTimeIsUpViewActive; ++frame) {
        ASSERT_LT(frame, 60 * 120) << "the countdown did not run out";
        session->Step();
    }
    session->StepSeconds(0.5f);
    Click(Timer().timeIsUpViewRefs.getMoreBtnByPurchase.btn);
    session->StepSeconds(1.0f);
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, kLargest);
    EXPECT_EQ(Coins().coins, kLargest - Timer().settings.additionalTimeCost);

    // A hint, then the board cleared: one more level finished.
    Click(Hints().hintsAtLevelViewRefs.btn);
    session->StepSeconds(1.5f);
    EXPECT_EQ(Hints().hintsUsedAtLevel, kLargest);
    ASSERT_TRUE(board_player::ClearBoard(*session));
    EXPECT_EQ(Hub<stars::StarsFeature>().starsCount, kLargest) << "every match adds stars";
    Network().SetEnding(engine::LocalAdService::Ending::Watched);
    Network().SetClickOnShow(false);
    DeclineStarsClaimIfShown();
    EXPECT_EQ(Levels().state, EnumLevelState::LevelComplete);
    EXPECT_EQ(Levels().completeLevelsCount, kLargest);

    runtime.OnApplicationQuit.Raise();
    const StoredData saved = SavedRecord();
    EXPECT_EQ(saved.sessionsCount, kLargest);
    EXPECT_EQ(saved.completeLevelsCount, kLargest);
    EXPECT_EQ(saved.adWatchedTimes, kLargest);
    EXPECT_EQ(saved.additionalTimeBoughtTimes, kLargest);
}

// The script's largest clock step a hundred times: the clock stops at the last tick of 9999, lives
// still come, and the record saves and loads there.
TEST_F(CounterSaturationTest, AClockMovedPastTheLastDateStopsThere) {
    StoreReturningPlayer(100, 2, NowTicks(), false, 1);
    StartInLobby();
    for (int i = 0; i < 100; ++i) {
        runtime.clock.AdvanceSeconds(1e10);
        session->Step();
    }
    session->StepSeconds(1.1f);
    EXPECT_EQ(runtime.clock.LocalNow().ticks, engine::DateTime::kMaxTicks);
    EXPECT_EQ(Lives().livesCount, Lives().settings.maxLives);
    runtime.OnApplicationQuit.Raise();
    StartInLobby();
    EXPECT_TRUE(Hub<SaveAndLoadDataFeature>().dataLoaded);
    EXPECT_EQ(Lives().livesCount, Lives().settings.maxLives);
    EXPECT_EQ(Coins().coins, 100);
}

}  // namespace
}  // namespace game::testing
