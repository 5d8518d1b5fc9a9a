#include "game/clock/TimerFeature.h"
#include "game/tourney/TourneyTestFixture.h"

namespace game::testing {
namespace {

// A classic level left in the record (three groups, one item of each in the tray, the extra place
// open, 40 s left) is the same in every save during and after a tourney, and goes on as it was left.
class TourneyClassicLevelTest : public TourneyTest {
protected:
    static std::string ClassicLevel() {
        return R"(,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0},)"
               R"({"copies":3,"groupId":1,"modelId":1},{"copies":3,"groupId":2,"modelId":2}],)"
               R"("itemsGroupsIdsAtPlaces":[0,1,2],"additionalPlaceOpened":true,"timerSeconds":40)";
    }
    void ExpectClassicLevelSaved(const std::string& when) {
        const StoredData saved = SavedRecord();
        EXPECT_EQ(*saved.itemsGroupsIdsAtPlaces, (std::vector<int>{0, 1, 2})) << when;
        EXPECT_EQ(saved.itemPairsToGenerate->size(), 3u) << when;
        EXPECT_TRUE(saved.additionalPlaceOpened) << when;
        EXPECT_EQ(saved.timerSeconds, 40) << when;
    }
    void ExpectClassicLevelGoesOn() {
        ASSERT_EQ(Levels().state, State::Lobby);
        PressPlay();
        session->Step();
        ASSERT_EQ(Levels().state, State::Running);
        EXPECT_FALSE(Levels().currentLevelVsOpponent);
        EXPECT_TRUE(Levels().isLevelContinued) << "Continue, not a fresh level";
        EXPECT_EQ(TrayGroups(), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(Levels().additionalPlaceOpened);
        EXPECT_FALSE(Levels().places.back()->isClosed);
        EXPECT_EQ(Hub<clock::TimerFeature>().timerSecondsLeft, 40);
        EXPECT_EQ(Lives().livesCount, 3) << "no life for the classic level";
    }
};

TEST_F(TourneyClassicLevelTest, AWonTourneyLeavesTheClassicLevelAsItWas) {
    StartLobby(PlayerRecord(0, 3, ClassicLevel()));
    EnterTourney();
    EXPECT_TRUE(Levels().places.back()->isClosed) << "the tourney's own extra place is closed";
    ExpectClassicLevelSaved("at the start");
    const int last = MatchAllButOne();
    ExpectClassicLevelSaved("after the tourney's matches");
    MatchGroup(last);
    WaitForLobby();
    ExpectClassicLevelSaved("back in the lobby");
    for (int i = 0; i < 600 && !Reachable(kPrizeGet); ++i) {
        session->Step();
    }
    Tap(kPrizeGet);
    ExpectClassicLevelGoesOn();
}

TEST_F(TourneyClassicLevelTest, ATourneyLostOnAFullTrayLeavesTheClassicLevelToTheNextLaunch) {
    StartLobby(PlayerRecord(0, 3, ClassicLevel()));
    EnterTourney();
    // Two of each of the first groups, one at a time, until the tray is full with no three alike.
    for (int round = 0; round < 2; ++round) {
        for (int group = 0; group < 4 && Items().HasFreeOpenedPlace(); ++group) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
        }
    }
    Settle(1.0f);
    ASSERT_FALSE(Items().HasFreeOpenedPlace());
    ExpectClassicLevelSaved("with the tourney's tray full");
    for (int i = 0; i < 600 && !(Reachable("Canvas/NoFreePlacesView/NoThanksBtn") &&
                                 Levels().noFreePlacesView.noThanksBtn->interactable);
         ++i) {
        session->Step();
    }
    // Short of coins the offer does nothing in a tourney: a trip to the shop would abandon it.
    Coins().SetCoins(0, wallet::EnumCoinsItem::Console);
    Coins().SetVisibleCoins(0);
    Tap("Canvas/NoFreePlacesView/ContinueForCoinsBtn");
    EXPECT_EQ(Levels().state, State::Running);
    EXPECT_TRUE(Levels().IsNoFreePlacesViewActive());
    EXPECT_EQ(Levels().currentLevelVsOpponent, true);
    Tap("Canvas/NoFreePlacesView/NoThanksBtn");
    ASSERT_EQ(Levels().state, State::LevelFailed) << "the declined offer loses the tourney";
    EXPECT_EQ(Lives().livesCount, 2);
    WaitForLobby();
    ExpectClassicLevelSaved("back in the lobby");
    session->Relaunch();
    session->StepFrames(3);
    EXPECT_EQ(Lives().livesCount, 2) << "the classic level is not lost for a second life";
    Lives().livesCount = 3;  // the check below counts from three
    ExpectClassicLevelGoesOn();
}

TEST_F(TourneyClassicLevelTest, ARelaunchMidTourneyLeavesTheClassicLevelAsItWas) {
    StartLobby(PlayerRecord(0, 3, ClassicLevel()));
    EnterTourney();
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(1), nullptr);
    Settle(1.0f);
    ExpectClassicLevelSaved("mid-way");
    session->Relaunch();
    session->StepFrames(3);
    EXPECT_EQ(Tourney().tourneysCountPlayed, 1) << "an interrupted tourney stays played";
    ExpectClassicLevelGoesOn();
}

}  // namespace
}  // namespace game::testing
