/*
 * Plays tourneys from the lobby to their result and back, checking lives, coins, counts and the
 * views shown on return. The result does not come with the last match: for about a second the
 * level is still Running, and several tests cut in there with a lost connection or a save. A win
 * credits the coins at once, while the visible count follows when the prize is collected. Live
 * values are compared with the stored record to show that an outcome is counted once.
 */
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/tourney/TourneyTestFixture.h"

namespace game::testing {
namespace {

// A tourney from the lobby's button to the lobby again, through the real taps and clicks.
class TourneyFlowTest : public TourneyTest {
protected:
    // Plays the board to its last group, puts the opponent `behind` points behind the player after
    // the last match (0: a tie, -1: one ahead) and makes that match.
    void FinishWithOpponentBehindBy(int behind) {
        const int last = MatchAllButOne();
        // The last match adds one point, so the player ends at the present score plus one. From 5
        // points the player ends at 6: `behind` 0 gives the opponent 6, -1 gives 7 and 1 gives 5.
        Tourney().OpponentScore(Tourney().PlayerScore() + 1 - behind);
        // Returns with the level still Running; callers step the session past the result's second,
        // or act within it.
        MatchGroup(last);
    }
    bool FailedViewShown() { return Shown("Canvas/TourneyFailedView"); }
    bool PrizeViewShown() { return Shown("Canvas/TourneyRewardView"); }
};

TEST_F(TourneyFlowTest, AFirstTourneyIsFreeAndATieIsAWinWhosePrizeIsCreditedAtTheEndAndShownOnce) {
    StartLobby();
    EXPECT_TRUE(Shown(kOpenBtn));
    EXPECT_FALSE(Shown(kNotReadyBtn));
    TapUi(kOpenBtn);
    session->Step();
    EXPECT_TRUE(Shown(kFree));
    EXPECT_FALSE(Shown(kAd)) << "no ad start for the first tourney";
    EXPECT_TRUE(Shown(kCoins));
    TapUi(kFree);
    session->Step();
    EXPECT_EQ(Tourney().tourneysCountPlayed, 1);
    EXPECT_EQ(Tourney().lastDifficulty, 1);
    EXPECT_EQ(Tourney().lastTourneyPriceType, tourney::EnumTourneyPriceType::Free);
    EXPECT_EQ(SavedRecord().tourneysCountPlayed, 1) << "the start is saved in its frame";
    EXPECT_TRUE(Tourney().isCountingDown);
    EXPECT_TRUE(Shown("Canvas/Board/TourneyScore"));
    EXPECT_FALSE(Shown("Canvas/Board/Timer")) << "no clock in a tourney";
    Settle(3.0f);
    EXPECT_FALSE(Tourney().isCountingDown);
    EXPECT_FALSE(Shown("Canvas/TourneyCountDown/One"));

    // Read after the free start and before the result, so the difference later is the prize alone.
    const int coins = Coins().coins;
    const int prize = Tourney().difficultyInGame.rewardInCoins;
    FinishWithOpponentBehindBy(0);
    // Just past the second between the last match and the result.
    session->StepSeconds(1.1f);
    ASSERT_EQ(Levels().state, State::LevelComplete) << "a tie is the player's";
    EXPECT_EQ(Coins().coins, coins + prize) << "credited at the win";
    EXPECT_EQ(Coins().coinsVisible, coins) << "shown when collected";
    EXPECT_EQ(Tourney().tourneysCountWon, 1);
    EXPECT_TRUE(Tourney().lastTourneyWon);
    EXPECT_EQ(Levels().completeLevelsCount, 3) << "a tourney is no classic level";
    EXPECT_EQ(SavedRecord().coins, coins + prize);
    EXPECT_FALSE(Hub<levels::LevelCompleteViewFeature>().isViewActive);
    WaitForLobby();
    EXPECT_EQ(Ads().lastAdPlacement, ads::EnumAdPlacementType::Tourney) << "the return's interstitial";
    // Waits until the button can be pressed, not merely until the view exists, since the
    // interstitial may still cover it. The bound keeps a missing view from hanging the test.
    for (int i = 0; i < 600 && !Reachable(kPrizeGet); ++i) {
        session->Step();  // the interstitial closes by itself in the deterministic network
    }
    ASSERT_TRUE(PrizeViewShown());
    EXPECT_EQ(session->Scene()
                  .FindObject("Canvas/TourneyRewardView/Reward/Text")
                  ->GetComponent<engine::Label>()
                  ->text,
              std::to_string(prize));
    Tap(kPrizeGet);
    EXPECT_FALSE(PrizeViewShown());
    EXPECT_EQ(Coins().coinsVisible, coins) << "the prize flies to the counter";
    // A second press (one that reached the view in its closing animation) pays nothing more.
    Tourney().refs.tourneyRewardViewRefs.closeBtn->OnClick.Raise();
    // Counts what is on its way to the counter; had the second press paid as well, this would be
    // twice the prize.
    EXPECT_EQ(Hub<collect::CollectStuffEffectFeature>().AmountInFlight(collect::EnumStuff::CoinsAtLobby),
              prize);
    session->StepSeconds(4.0f);
    EXPECT_EQ(Coins().coinsVisible, coins + prize) << "the landed coins show the prize once";
    EXPECT_EQ(Coins().coins, coins + prize);
}

TEST_F(TourneyFlowTest, OnePointBehindLosesALifeShowsTheLostViewAndNotTheClassicFailedView) {
    StartLobby(PlayerRecord(0, 3));
    EnterTourney();
    FinishWithOpponentBehindBy(-1);
    session->StepSeconds(1.1f);
    ASSERT_EQ(Levels().state, State::LevelFailed);
    // The record began with three lives, so exactly one is taken.
    EXPECT_EQ(Lives().livesCount, 2);
    // The level state is the same LevelFailed that a classic loss gives, so the classic view has
    // to be kept away explicitly.
    EXPECT_FALSE(Hub<levels::LevelFailedViewFeature>().isViewActive);
    EXPECT_FALSE(runtime.time.IsHeld()) << "the return's wait runs";
    EXPECT_FALSE(Tourney().lastTourneyWon);
    WaitForLobby(4.0f);
    for (int i = 0; i < 600 && !Reachable(kLostOk); ++i) {
        session->Step();
    }
    EXPECT_TRUE(FailedViewShown());
    EXPECT_FALSE(PrizeViewShown());
    Tap(kLostOk);
    EXPECT_FALSE(FailedViewShown());
    EXPECT_EQ(Tourney().tourneysCountWon, 0);
}

TEST_F(TourneyFlowTest, NoLifeIsNeededToEnterAndALossAtNoneLeavesNone) {
    StartLobby(PlayerRecord(0, 0));
    // Makes sure the game really starts with no lives; otherwise the loss would not test that the
    // count stops at zero.
    ASSERT_EQ(Lives().livesCount, 0);
    EnterTourney();
    FinishWithOpponentBehindBy(-1);
    WaitForLobby();
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(SavedRecord().lives.livesCount, 0);
}

// Lost connection: mid-level, and in the second between the last match and the end. No outcome,
// no life, no view; the count of tourneys played keeps the start.
TEST_F(TourneyFlowTest, ALostConnectionAbandonsTheTourneyWithoutAnOutcome) {
    for (const bool inTheLastSecond : {false, true}) {
        SCOPED_TRACE(inTheLastSecond ? "in the result's second" : "mid-level");
        StartLobby(PlayerRecord(0, 3));
        // Noted before entering, because an abandoned tourney must leave the same difficulty on
        // offer, where a redraw could change it.
        const auto offered = Tourney().difficultyAtPreview.difficulty;
        EnterTourney();
        if (inTheLastSecond) {
            // The opponent is one ahead, so a loss is already pending. If it still ran after the
            // connection dropped, the lives would fall from 3 to 2.
            FinishWithOpponentBehindBy(-1);
            ASSERT_EQ(Levels().state, State::Running);
        }
        GoOffline();
        EXPECT_EQ(Levels().state, State::Lobby);
        EXPECT_EQ(Levels().prevState, State::Running);
        EXPECT_TRUE(Hub<connectivity::InternetConnectionFeature>().IsPopupOpen());
        // Three seconds outlast the result's second, so an outcome left waiting would show in the
        // checks below.
        session->StepSeconds(3.0f);
        EXPECT_EQ(Levels().state, State::Lobby);
        EXPECT_EQ(Lives().livesCount, 3);
        EXPECT_EQ(Tourney().tourneysCountPlayed, 1);
        EXPECT_EQ(Tourney().tourneysCountWon, 0);
        EXPECT_FALSE(Tourney().lastTourneyWon);
        EXPECT_EQ(Tourney().difficultyAtPreview.difficulty, offered);
        EXPECT_FALSE(FailedViewShown());
        EXPECT_FALSE(PrizeViewShown());
        EXPECT_EQ(Count("triggered"), 0) << "no interstitial";
        // Entering a tourney needs a connection, so it is restored before the next pass.
        Connection().SetOnline(true);
        session.reset();
        // Cleared so that the count of triggered ads in the next pass covers that pass alone.
        events.clear();
    }
}

// A save in the result's second (the background) holds the outcome once; the outcome running then,
// or a relaunch instead, counts nothing twice.
TEST_F(TourneyFlowTest, ASaveInTheResultsSecondHoldsTheOutcomeOnce) {
    for (const bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "relaunched" : "back from the background");
        StartLobby(PlayerRecord(0, 3));
        EnterTourney();
        const int coins = Coins().coins;
        const int prize = Tourney().difficultyInGame.rewardInCoins;
        FinishWithOpponentBehindBy(0);
        ASSERT_EQ(Levels().state, State::Running);
        // Going to the background saves while the level is still Running, so the record has to
        // hold a win that the game has not yet carried out.
        runtime.OnApplicationPause.Raise(true);
        const StoredData saved = SavedRecord();
        EXPECT_EQ(saved.tourneysCountWon, 1);
        EXPECT_TRUE(saved.lastTourneyWon);
        EXPECT_EQ(saved.coins, coins + prize);
        if (relaunch) {
            // The new game starts from the record saved above. The win and the prize are already
            // in it, so starting must not add them again.
            session->Relaunch();
            session->StepFrames(3);
            EXPECT_EQ(Tourney().tourneysCountWon, 1);
            EXPECT_EQ(Coins().coins, coins + prize);
        } else {
            runtime.OnApplicationPause.Raise(false);
            // Long enough for the interrupted second to run out and the outcome to take place in
            // the same game.
            session->StepSeconds(1.2f);
            ASSERT_EQ(Levels().state, State::LevelComplete);
            EXPECT_EQ(Tourney().tourneysCountWon, 1);
            // The save held the balance plus the prize ahead of time and the live game now reaches
            // the same sum. With 100 coins and a prize of 50, both are 150, never 200.
            EXPECT_EQ(Coins().coins, coins + prize);
            EXPECT_EQ(SavedRecord().tourneysCountWon, 1);
            EXPECT_EQ(SavedRecord().coins, coins + prize);
        }
        session.reset();
        events.clear();
    }
}

// The losing side of the same rule: the save already shows 2 of the 3 lives while the level runs,
// and the outcome that follows must leave 2, not 1.
TEST_F(TourneyFlowTest, ALossSavedInItsLastSecondHoldsTheLifeOnce) {
    StartLobby(PlayerRecord(0, 3));
    EnterTourney();
    FinishWithOpponentBehindBy(-1);
    runtime.OnApplicationPause.Raise(true);
    EXPECT_EQ(SavedRecord().lives.livesCount, 2);
    EXPECT_FALSE(SavedRecord().lastTourneyWon);
    runtime.OnApplicationPause.Raise(false);
    session->StepSeconds(1.2f);
    ASSERT_EQ(Levels().state, State::LevelFailed);
    EXPECT_EQ(Lives().livesCount, 2);
    EXPECT_EQ(SavedRecord().lives.livesCount, 2);
}

TEST_F(TourneyFlowTest, AGameClosedInTheReturnDelayKeepsThePrize) {
    StartLobby();
    EnterTourney();
    const int coins = Coins().coins;
    const int prize = Tourney().difficultyInGame.rewardInCoins;
    // One point ahead, a plain win where the other tests use a tie.
    FinishWithOpponentBehindBy(1);
    session->StepSeconds(1.2f);
    ASSERT_EQ(Levels().state, State::LevelComplete);
    // The win has been carried out but the lobby has not come back, so the prize view has not been
    // shown yet.
    session->Relaunch();
    session->StepFrames(3);
    EXPECT_EQ(Coins().coins, coins + prize);
    // No prize view will send coins to the counter after a relaunch, so the visible count must
    // include the prize from the start.
    EXPECT_EQ(Coins().coinsVisible, coins + prize);
    EXPECT_EQ(Tourney().tourneysCountWon, 1);
    EXPECT_EQ(Levels().state, State::Lobby);
    EXPECT_FALSE(PrizeViewShown()) << "a tourney is not resumed";
}

}  // namespace
}  // namespace game::testing
