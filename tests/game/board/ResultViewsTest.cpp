// The views that end a level, on the real scene with every button pressed through the pointer: the
// complete view's level line, next level and lobby; the failed view's restart and home, the game's
// time it holds and gives back, and the lobby it leads to. Each of their ways on leaves the record
// written, so a kill right after it loses nothing.
#include "engine/core/Time.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/store/JsonText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/View.h"
#include "game/GameTestFixture.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::testing {
namespace {

using levels::EnumLevelState;

constexpr const char* kNextLevel = "Canvas/LevelCompleteView/NextLevelBtn";
constexpr const char* kCompleteLobby = "Canvas/LevelCompleteView/LobbyBtn";
constexpr const char* kRestart = "Canvas/LevelFailedView/RestartBtn";
constexpr const char* kHome = "Canvas/LevelFailedView/LobbyBtn";
constexpr const char* kTimeIsUpClose = "Canvas/TimeIsUpView/CloseBtn";
constexpr const char* kLivesForCoins = "Canvas/GetMoreLivesView/GetMoreBtnByPurchase";

class ResultViewsTest : public GameTest {
protected:
    levels::LevelCompleteViewFeature& CompleteView() { return Hub<levels::LevelCompleteViewFeature>(); }
    levels::LevelFailedViewFeature& FailedView() { return Hub<levels::LevelFailedViewFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
    bool Holds(const char* holder) { return runtime.time.Holders().count(holder) > 0; }
    // The record as the store holds it now: what a restart after a kill would find.
    nlohmann::json StoredRecord() {
        return nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
    }

    // The first level, cleared by taps: three groups of three.
    void CompleteFirstLevel() {
        Start();
        ClearBoard();
    }
    void ClearBoard() {
        Settle();
        for (int group = 0; group < 3; ++group) {
            for (int copy = 0; copy < 3; ++copy) {
                ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
            }
            session->StepSeconds(0.5f);
        }
        session->StepSeconds(1.1f);
        ASSERT_EQ(Levels().state, EnumLevelState::LevelComplete);
        DeclineStarsClaimIfShown();
    }
    // A level of the given count of finished levels, run out of time with the tray not full: the
    // time-is-up offer opens, and its close button declines it.
    void FailByTimeOut(int completeLevels = 1) {
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":{}}})",
                                completeLevels));
        Start(1, [](GameData& d) {
            d.timer.delayBeforeStartTimer = 0.0f;
            d.timer.secondsPerItemPair = 0.5f;
        });
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
        ASSERT_NE(TapGroup(0), nullptr);
        auto& timer = Hub<clock::TimerFeature>();
        for (int frame = 0; !timer.isTimeIsUpViewActive; ++frame) {
            ASSERT_LT(frame, 60 * 8) << "the clock did not run out";
            session->Step();
        }
        session->StepSeconds(0.5f);  // the offer's grow-in, in real time
        TapUi(kTimeIsUpClose);
        ASSERT_EQ(Levels().state, EnumLevelState::LevelFailed);
    }
    // Starts again on the store as it is, as the program would after a kill.
    void RestartAfterKill() {
        session.reset();
        StartInLobby();
    }
};

// The confetti is part of the UI, drawn after the shade and the view: it bursts over both.
TEST_F(ResultViewsTest, TheConfettiIsDrawnAboveTheShadeAndTheCompleteView) {
    Start();
    ClearBoard();
    ASSERT_FALSE(CompleteView().confetti.empty());
    session->StepSeconds(0.3f);  // the shade and the view have faded in
    const auto entries = engine::UiDrawList::Of(session->Scenes().DrawOrder());
    const int shade = engine::UiDrawList::IndexOf(entries, "Canvas/Shade");
    const int view = engine::UiDrawList::IndexOf(entries, "Canvas/LevelCompleteView");
    ASSERT_GE(shade, 0) << "the shade is drawn";
    ASSERT_GE(view, 0) << "the view is drawn";
    size_t drawn = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto* effect = dynamic_cast<const engine::ParticleEffect*>(entries[i].component);
        if (!effect) {
            continue;
        }
        ++drawn;
        EXPECT_TRUE(effect->IsPlaying()) << effect->gameObject().Path();
        EXPECT_GT(static_cast<int>(i), std::max(shade, view)) << effect->gameObject().Path();
        EXPECT_FLOAT_EQ(entries[i].look.alpha, 1.0f) << "nothing above fades it";
    }
    EXPECT_EQ(drawn, CompleteView().confetti.size()) << "every burst is the UI's";
}

TEST_F(ResultViewsTest, ACompletedLevelShowsItsNumberAndConfettiAndTheNextLevelButtonStartsTheNext) {
    int shows = 0;
    int hides = 0;
    Start();
    auto onShow = CompleteView().OnShow.Subscribe([&] { ++shows; });
    auto onHide = CompleteView().OnHide.Subscribe([&] { ++hides; });
    ClearBoard();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(CompleteView().isViewActive);
    EXPECT_TRUE(CompleteView().viewRefs.view->IsShown());
    EXPECT_TRUE(Levels().refs.shade->IsShown());
    EXPECT_EQ(CompleteView().viewRefs.levelCompleteText->text, "Level 1 Clear!");
    for (const auto* effect : CompleteView().confetti) {
        EXPECT_TRUE(effect->IsPlaying());
    }
    EXPECT_FALSE(CompleteView().viewRefs.tourneyBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(CompleteView().viewRefs.noAdsBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(CompleteView().viewRefs.lobbyBtnGreenPointObj->ActiveSelf());
    session->StepSeconds(3.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelComplete) << "nothing starts by itself";

    TapUi(kNextLevel);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Levels().levelId, 1);
    EXPECT_FALSE(CompleteView().isViewActive);
    EXPECT_FALSE(Levels().refs.shade->IsShown());
    EXPECT_EQ(hides, 1);
    // Killed right after: the record holds the finished level and the new one's board.
    const auto record = StoredRecord();
    EXPECT_EQ(record.at("completeLevelsCount"), 1);
    EXPECT_FALSE(record.at("itemPairsToGenerate").empty());
    RestartAfterKill();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Continue");
}

TEST_F(ResultViewsTest, TheLobbyButtonGoesHomeToTheNextLevel) {
    CompleteFirstLevel();
    TapUi(kCompleteLobby);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(CompleteView().isViewActive);
    EXPECT_TRUE(Lobby().lobbyRefs.view->IsShown());
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Next Level");
    EXPECT_EQ(StoredRecord().at("completeLevelsCount"), 1);
    RestartAfterKill();
    EXPECT_EQ(Levels().completeLevelsCount, 1);
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Next Level");
}

// Reachable with no life left (a pause's restart may pay the last one): the offer opens, the view
// stays, and nothing starts.
TEST_F(ResultViewsTest, TheNextLevelButtonWithNoLifeOpensTheLivesOfferAndStays) {
    CompleteFirstLevel();
    Lives().OnChangeAmount.Raise(-Lives().livesCount);
    TapUi(kNextLevel);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelComplete);
    EXPECT_TRUE(CompleteView().isViewActive);
    EXPECT_TRUE(Lives().isGetMoreLivesViewActive);
    Lives().HideGetMoreLivesView();
    Lives().OnChangeAmount.Raise(1);
    TapUi(kNextLevel);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
}

TEST_F(ResultViewsTest, AFailureWithRoomInTheTrayShowsTheViewAndHoldsTheGame) {
    FailByTimeOut();
    EXPECT_TRUE(FailedView().isViewActive);
    EXPECT_TRUE(FailedView().view.view->IsShown());
    EXPECT_TRUE(Levels().refs.shade->IsShown());
    EXPECT_TRUE(Holds(levels::LevelFailedViewFeature::kTimeHolder));
    EXPECT_EQ(runtime.time.Scale(), 0.0f);
    const double gameTime = runtime.time.GameTime();
    session->StepSeconds(2.0f);
    EXPECT_EQ(runtime.time.GameTime(), gameTime);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
}

TEST_F(ResultViewsTest, HomeOpensTheLobbyOnTheNextLevelAndGivesTheTimeBack) {
    FailByTimeOut();
    TapUi(kHome);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(FailedView().isViewActive);
    EXPECT_FALSE(runtime.time.IsHeld());
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Next Level") << "the failure cleared the level";
    EXPECT_TRUE(StoredRecord().at("itemPairsToGenerate").empty());
    RestartAfterKill();
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Next Level");
}

TEST_F(ResultViewsTest, RestartStartsAFreshLevelAndPaysNoLife) {
    FailByTimeOut();
    const int lives = Lives().livesCount;
    EXPECT_EQ(lives, 4) << "the failure paid one";
    TapUi(kRestart);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_EQ(Lives().livesCount, lives);
    EXPECT_FALSE(FailedView().isViewActive);
    EXPECT_FALSE(runtime.time.IsHeld());
    const auto record = StoredRecord();
    EXPECT_FALSE(record.at("itemPairsToGenerate").empty()) << "the new board is written";
    EXPECT_EQ(record.at("lives").at("livesCount"), lives);
    RestartAfterKill();
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Continue");
    EXPECT_EQ(Lives().livesCount, lives);
}

TEST_F(ResultViewsTest, RestartWithNoLifeOpensTheLivesOfferAndKeepsTheView) {
    FailByTimeOut();
    Lives().OnChangeAmount.Raise(-Lives().livesCount);
    TapUi(kRestart);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_TRUE(FailedView().isViewActive);
    EXPECT_TRUE(Lives().isGetMoreLivesViewActive);
    EXPECT_TRUE(Holds(levels::LevelFailedViewFeature::kTimeHolder));
}

// A restart with no life opens the get-more-lives offer; its coins button with too few coins goes
// from LevelFailed to the lobby's shop without the view's buttons: the view closes all the same and
// gives back only its own hold.
TEST_F(ResultViewsTest, EveryWayIntoTheLobbyClosesTheFailedViewReleasingOnlyItsHold) {
    FailByTimeOut();
    Lives().OnChangeAmount.Raise(-Lives().livesCount);
    TapUi(kRestart);
    ASSERT_TRUE(Lives().isGetMoreLivesViewActive);
    ASSERT_EQ(Hub<wallet::CoinsFeature>().coins, 0) << "short of the offer's coins";
    runtime.time.Hold("pause");
    TapUi(kLivesForCoins);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(FailedView().isViewActive);
    EXPECT_FALSE(FailedView().view.view->IsShown());
    EXPECT_FALSE(Holds(levels::LevelFailedViewFeature::kTimeHolder));
    EXPECT_TRUE(Holds("pause")) << "another pop-up's hold stays";
    runtime.time.Release("pause");
    EXPECT_FALSE(runtime.time.IsHeld());
    EXPECT_TRUE(Lobby().lobbyRefs.view->IsShown());
}

// A failure with a full tray is the declined tray-full offer: no view, the lobby a moment later.
TEST_F(ResultViewsTest, AFailureWithAFullTrayGoesHomeAfterATenthOfASecond) {
    StoreRecord(R"({"dataVersion":1.0,"completeLevelsCount":4})");  // six groups of three
    Start();
    Settle();
    for (int group = 0; group < 6; ++group) {
        ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
    }
    session->StepSeconds(1.0f);
    ASSERT_FALSE(Items().HasFreeOpenedPlace());
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_FALSE(FailedView().isViewActive);
    EXPECT_FALSE(runtime.time.IsHeld());
    session->StepSeconds(0.05f);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    session->StepSeconds(0.1f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Next Level");
}

}  // namespace
}  // namespace game::testing
