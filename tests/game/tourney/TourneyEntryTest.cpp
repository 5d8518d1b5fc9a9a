/*
 * Drives the ways into a tourney: free, for a rewarded ad, for coins, after the name prompt, and
 * from the level complete view, along with the cases where entry is refused. Each test stores a
 * player record, starts a game from it, presses buttons by their scene paths and then reads the
 * features' state. Time moves only when a test steps the session, so a press is followed by enough
 * steps for its effect to appear. Entry counts as successful once the level state is Running, and
 * as refused while it is still Lobby.
 */
#include "engine/ui/CountryFlag.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/tourney/TourneyTestFixture.h"

#include <set>

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;

// The entry view and the buttons that open it, pressed where they show on screen.
class TourneyEntryTest : public TourneyTest {
protected:
    engine::Button& AdButton() { return *Tourney().refs.tourneyRewardPreviewRefs.startForAdBtn; }
    // Needs a running lobby with the tourney button on screen. The step lets the press take effect
    // before the check. A failed ASSERT here leaves only this helper; the calling test carries on.
    void Open() {
        TapUi(kOpenBtn);
        session->Step();
        ASSERT_TRUE(Shown(kEntry));
    }
};

TEST_F(TourneyEntryTest, ALaterTourneyOffersTheAdWhoseButtonWakesWhenAnAdLoadsWhileOpen) {
    // Fill is switched off before the game starts, so no ad can already be loaded when the view
    // opens.
    Network().SetFill(false);
    // The record's first number is the tourneys already played and the second the lives. One
    // played is enough for the free start to give way to the ad.
    StartLobby(PlayerRecord(1, 3));
    Open();
    EXPECT_FALSE(Shown(kFree));
    EXPECT_TRUE(Shown(kAd));
    EXPECT_FALSE(AdButton().interactable) << "no rewarded ad is ready";
    Network().SetFill(true);
    // The loop ends at the first step that finds the button awake. The bound of 7,200 steps turns
    // a button that never wakes into a failed check below, not an endless run.
    for (int i = 0; i < 60 * 120 && !AdButton().interactable; ++i) {
        session->Step();
    }
    EXPECT_TRUE(AdButton().interactable) << "asked again while the view is open";
    Tap(kAd);
    StepReal(4.0f);  // the house ad's countdown, watched to its end
    EXPECT_EQ(Levels().state, State::Running);
    EXPECT_EQ(Tourney().lastTourneyPriceType, tourney::EnumTourneyPriceType::Ad);
    EXPECT_EQ(Tourney().tourneysCountPlayed, 2) << "started once";
}

TEST_F(TourneyEntryTest, ARewardThisViewDidNotAskForStartsNothing) {
    StartLobby(PlayerRecord(1, 3));
    Open();
    Tap(kEntryClose);
    ASSERT_FALSE(Shown(kEntry));
    // Another request of the same placement, watched to its end while the view is closed.
    Ads().TryShowAd(ads::EnumAdType::Rewarded, ads::EnumAdPlacementType::Tourney);
    StepReal(4.0f);
    // Proves that the ad really ran to its reward, so the lobby state below means the closed view
    // ignored it, not that no reward came.
    EXPECT_EQ(Count("watched"), 1);
    EXPECT_EQ(Levels().state, State::Lobby);
    EXPECT_EQ(Tourney().tourneysCountPlayed, 1);
    // An ad closed early from the view's own click starts nothing and leaves the view open.
    Network().SetEnding(Ending::ClosedEarly);
    Open();
    Tap(kAd);
    StepReal(4.0f);
    EXPECT_EQ(Levels().state, State::Lobby);
    EXPECT_TRUE(Shown(kEntry));
}

TEST_F(TourneyEntryTest, ThePriceInCoinsStartsAtAnEqualBalanceAndShortOfItGoesToTheShop) {
    // Both sides of the price limit: 50 coins against a cost of 50 start the tourney and leave 0,
    // while 49 lead to the shop and stay 49.
    for (const bool shortOfCoins : {false, true}) {
        SCOPED_TRACE(shortOfCoins ? "short" : "equal");
        StartLobby(PlayerRecord(1, 3, ""),
                   [](GameData& data) { data.tourney.difficulties[0].costInCoins = 50; });
        Coins().SetCoins(shortOfCoins ? 49 : 50, wallet::EnumCoinsItem::Console);
        // The balance and the count on screen are separate values, so both are set to the same
        // amount before the view opens.
        Coins().SetVisibleCoins(Coins().coins);
        Open();
        // Only the first difficulty row was given the cost of 50. This makes sure that row is the
        // one offered, as the balance checks below depend on it.
        ASSERT_EQ(Tourney().difficultyInGame.costInCoins, 50);
        EXPECT_EQ(session->Scene()
                      .FindObject("Canvas/TourneyEntryView/StartForCoinsBtn/Cost")
                      ->GetComponent<engine::Label>()
                      ->text,
                  "50");
        Tap(kCoins);
        if (shortOfCoins) {
            EXPECT_EQ(Levels().state, State::Lobby);
            EXPECT_EQ(Hub<lobby::LobbyFeature>().currentPage, lobby::EnumLobbyPage::Shop);
            EXPECT_FALSE(Shown(kEntry));
            EXPECT_EQ(Coins().coins, 49) << "nothing charged";
            EXPECT_EQ(Tourney().tourneysCountPlayed, 1);
        } else {
            EXPECT_EQ(Levels().state, State::Running);
            EXPECT_EQ(Coins().coins, 0);
            EXPECT_EQ(Tourney().lastTourneyPriceType, tourney::EnumTourneyPriceType::Coins);
        }
        // Each pass starts its own game, so the old session goes first and then the events it
        // recorded.
        session.reset();
        events.clear();
    }
}

TEST_F(TourneyEntryTest, AnOpenViewKeepsTheDifficultyItShowedAcrossRegenerations) {
    // The third argument adds further JSON fields to the record, hence its leading comma.
    StartLobby(PlayerRecord(1, 3, R"(,"lastTourneyDifficulty":1,"lastTourneyWon":true)"),
               [](GameData& data) { data.tourney.minutesTillDifficultyRegeneration = 0.01f; });
    Open();
    // A copy made at opening, to compare with what is played after the offers have changed.
    const auto shown = Tourney().difficultyInGame;
    std::set<int> offered;
    for (int i = 0; i < 20; ++i) {
        StepReal(0.65f);
        offered.insert(Tourney().difficultyAtPreview.difficulty);
    }
    // Without a second, different offer in these rounds the checks below would hold even if the
    // view followed the preview.
    EXPECT_GT(offered.size(), 1u) << "the offer was drawn again meanwhile";
    Tap(kCoins);
    ASSERT_EQ(Levels().state, State::Running);
    EXPECT_EQ(Tourney().lastDifficulty, shown.difficulty);
    EXPECT_EQ(Tourney().difficultyInGame.opponentPairsInMinute, shown.opponentPairsInMinute);
}

// A player without a name meets the name prompt first; the entry view opens as it closes, and the
// score view shows the name taken.
TEST_F(TourneyEntryTest, WithoutANameThePromptComesFirstAndTheEntryViewOpensAsItCloses) {
    StartLobby(PlayerRecord(0, 3, "", ""));
    TapUi(kOpenBtn);
    session->Step();
    EXPECT_TRUE(Shown("Canvas/PlayerNameView"));
    EXPECT_FALSE(Shown(kEntry));
    // Nothing is typed before OK, so the name is still empty when the tourney starts and the score
    // view has to fall back to the default.
    Tap("Canvas/PlayerNameView/OkBtn");
    EXPECT_FALSE(Shown("Canvas/PlayerNameView"));
    EXPECT_TRUE(Shown(kEntry));
    Tap(kFree);
    ASSERT_EQ(Levels().state, State::Running);
    EXPECT_EQ(Tourney().refs.scoreViewRefs.playerNameText->text, Tourney().settings.defaultPlayerName)
        << "an empty name shows the default";
    EXPECT_FALSE(Tourney().refs.scoreViewRefs.opponentCountryFlagImage->countryCode.empty());
}

TEST_F(TourneyEntryTest, OfflineTheButtonShowsThePopupAndNothingOpens) {
    StartLobby();
    // The connection drops only once the lobby is up, so the press itself is what meets the
    // missing connection.
    GoOffline();
    TapUi(kOpenBtn);
    session->Step();
    EXPECT_FALSE(Shown(kEntry));
    EXPECT_TRUE(Hub<connectivity::InternetConnectionFeature>().IsPopupOpen());
}

TEST_F(TourneyEntryTest, TheNotReadyButtonStandsInTheLobbyUntilTourneysUnlockAndItsTextKeepsTheCount) {
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":2,"completeLevelsCount":1})");
    // One level is complete and ten are needed, so tourneys stay locked and the same ten must
    // appear in the text.
    StartInLobby(1, [](GameData& data) { data.tourney.completeLevelsForTourney = 10; });
    Settle(1.0f);
    EXPECT_FALSE(Shown(kOpenBtn));
    ASSERT_TRUE(Shown(kNotReadyBtn));
    auto& text = *Tourney().refs.tourneyNotReadyView.text;
    // Opened twice because a text filled in from its own earlier result could lose the number the
    // second time.
    for (int opening = 0; opening < 2; ++opening) {
        Tap(kNotReadyBtn);
        EXPECT_TRUE(Shown("Canvas/TourneyNotReadyView"));
        EXPECT_EQ(text.text, "Clear 10 levels first!") << "opening " << opening;
        Tap("Canvas/TourneyNotReadyView/OkBtn");
        EXPECT_FALSE(Shown("Canvas/TourneyNotReadyView"));
    }
}

// The level complete view's tourney button: shown once the classic levels unlock tourneys; offline
// it shows the popup over the view, online it goes to the lobby and opens the entry view.
TEST_F(TourneyEntryTest, TheLevelCompleteViewsTourneyButtonOpensTheEntryOnline) {
    // Two levels are stored as complete, so the board cleared below is the third.
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":2,"completeLevelsCount":2,"playerName":"Sam",)"
                R"("lives":{"livesCount":3,"lastUseTicks":639355968000000000}})");
    Start(1, [](GameData& data) { Calm(data); });
    Record();
    Settle(2.0f);
    ASSERT_TRUE(board_player::ClearBoard(*session));
    auto& complete = Hub<levels::LevelCompleteViewFeature>();
    // A stars claim may come up before the level complete view; it is declined so that the view
    // can be checked either way.
    DeclineStarsClaimIfShown();
    ASSERT_TRUE(complete.isViewActive);
    session->StepSeconds(1.0f);
    EXPECT_TRUE(Shown("Canvas/LevelCompleteView/TourneyBtn"));
    EXPECT_FALSE(Shown("Canvas/LevelCompleteView/TourneyNotReadyBtn"));
    GoOffline();
    Tap("Canvas/LevelCompleteView/TourneyBtn");
    EXPECT_TRUE(complete.isViewActive) << "the view stays under the popup";
    EXPECT_TRUE(Hub<connectivity::InternetConnectionFeature>().IsPopupOpen());
    // The popup lies over the view, so it is closed before the same button is pressed again, this
    // time online.
    Hub<connectivity::InternetConnectionFeature>().HidePopup();
    Connection().SetOnline(true);
    session->StepFrames(3);
    Tap("Canvas/LevelCompleteView/TourneyBtn");
    EXPECT_EQ(Levels().state, State::Lobby);
    EXPECT_FALSE(complete.isViewActive);
    EXPECT_TRUE(Shown(kEntry));
}

}  // namespace
}  // namespace game::testing
