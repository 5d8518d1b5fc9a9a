#include "game/GameTestFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/clock/PauseFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace game::testing {
namespace {

using clock::PauseFeature;
using levels::EnumLevelState;

// The real scene of a returning player (one level complete, so the level of 12 items runs with its
// countdown), the pause pressed through the pointer at its buttons' centres.
class PauseTest : public GameTest {
protected:
    // The player holds the coins the get-more-lives offer asks, so one with no life left can buy some.
    void StartReturning(int lives = 5, bool unlimited = false) {
        // The lives were last used now: none comes back during the test.
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":1,"coins":{},)"
                                R"("lives":{{"lastUseTicks":{},"livesCount":{},"unlimited":{}}}}})",
                                TestData().lives.livesCost, runtime.clock.LocalNow().ticks, lives,
                                unlimited ? "true" : "false"));
        Start();
        ASSERT_EQ(Lives().livesCount, lives);
        Settle(2.0f);
    }
    PauseFeature& Pause() { return Hub<PauseFeature>(); }
    clock::TimerFeature& Timer() { return Hub<clock::TimerFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }

    // A press and release at the button's centre, through the UI's hit test.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        session->TapAt(rect->ScreenRect().Center());
    }
    bool Shown(const engine::View* view) { return view && view->IsShown(); }
    bool TimeHeldByPause() {
        return runtime.time.Holders().count(std::string(PauseFeature::kTimeHolder)) > 0;
    }

    // The groups of the unmatched items: what a continued board must give back.
    std::multiset<int> Board() {
        std::multiset<int> board;
        for (auto* item : Items().items) {
            if (item->state != items::EnumItemState::Matched) {
                board.insert(item->groupId);
            }
        }
        return board;
    }
    // Taps free items until a triple matches; the tray is empty at the start.
    void MatchOneGroup() {
        auto* first = TappableItem();
        ASSERT_NE(first, nullptr);
        const int group = first->groupId;
        Tap(first);
        for (int i = 0; i < 2; ++i) {
            Settle(0.5f);
            ASSERT_NE(TapGroup(group), nullptr);
        }
        Settle(1.0f);
    }
};

TEST_F(PauseTest, TheButtonShowsInARunningClassicLevelAndHidesInTheLobby) {
    StartReturning();
    auto& pause = Pause();
    EXPECT_TRUE(Shown(pause.pauseBtnView.view));
    Press(pause.pauseBtnView.btn);
    Press(pause.pauseView.lobbyBtn);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(Shown(pause.pauseBtnView.view));
    // The lobby has no tourney button yet: the call is the one it will make.
    Levels().StartTourney();
    EXPECT_FALSE(Shown(pause.pauseBtnView.view)) << "no pause button in a tourney level";
    Levels().SetLevelState(EnumLevelState::Lobby);
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Shown(pause.pauseBtnView.view));
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_TRUE(Shown(pause.pauseBtnView.view)) << "a failed level keeps its visibility";
    Press(pause.pauseBtnView.btn);
    EXPECT_FALSE(pause.isPauseActive) << "a press outside a running level opens nothing";
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_EQ(runtime.time.Holders(),
              (std::set<std::string, std::less<>>{levels::LevelFailedViewFeature::kTimeHolder}))
        << "only the failed level's view stops the game";
}

TEST_F(PauseTest, WhileOpenGameTimeStandsStillAndRealTimeRuns) {
    StartReturning();
    auto& pause = Pause();
    session->StepSeconds(2.0f);
    Press(pause.pauseBtnView.btn);
    ASSERT_TRUE(pause.isPauseActive);
    EXPECT_TRUE(Shown(pause.pauseView.view));
    EXPECT_TRUE(Shown(Levels().refs.shade));
    EXPECT_TRUE(Items().catchDisabled);
    EXPECT_TRUE(TimeHeldByPause());
    EXPECT_TRUE(Timer()._paused);
    const int seconds = Timer().timerSecondsLeft;
    const double gameTime = runtime.time.GameTime();
    // A body still falling or rolling would move in game time; none may while paused.
    std::map<items::ItemRefs*, glm::vec3> positions;
    for (auto* item : Items().items) {
        positions[item] = item->transform().Position();
    }
    const auto viewLookAtOpen = pause.pauseView.view->CurrentLook();
    session->StepSeconds(5.0f);
    EXPECT_EQ(Timer().timerSecondsLeft, seconds);
    EXPECT_EQ(runtime.time.GameTime(), gameTime);
    for (auto& [item, position] : positions) {
        EXPECT_EQ(item->transform().Position(), position) << "item " << item->itemId;
    }
    EXPECT_LT(viewLookAtOpen.alpha, pause.pauseView.view->CurrentLook().alpha)
        << "the view's animation runs in real time";
}

TEST_F(PauseTest, CloseReleasesTheTimeBeforeOnHiddenAndTheCountdownGoesOn) {
    StartReturning();
    auto& pause = Pause();
    Press(pause.pauseBtnView.btn);
    bool heldAtHidden = true;
    auto watch = pause.OnHidden.Subscribe([&] { heldAtHidden = TimeHeldByPause(); });
    Press(pause.pauseView.closeBtn);
    EXPECT_FALSE(pause.isPauseActive);
    EXPECT_FALSE(heldAtHidden) << "an interstitial after the close may hold the time again";
    EXPECT_FALSE(Shown(pause.pauseView.view));
    EXPECT_FALSE(Items().catchDisabled);
    EXPECT_FALSE(Timer()._paused);
    const int seconds = Timer().timerSecondsLeft;
    session->StepSeconds(2.0f);
    EXPECT_LT(Timer().timerSecondsLeft, seconds);
}

TEST_F(PauseTest, HomeKeepsTheLevelAndContinuingItGivesBackBoardSecondsAndTray) {
    StartReturning(3);
    MatchOneGroup();
    ASSERT_NE(TapGroup(Items().items.back()->groupId), nullptr);
    Settle(1.0f);
    const auto board = Board();
    const auto tray = TrayGroups();
    ASSERT_EQ(tray.size(), 1u);
    auto& pause = Pause();
    Press(pause.pauseBtnView.btn);
    const int seconds = Timer().timerSecondsLeft;
    Press(pause.pauseView.lobbyBtn);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(pause.isPauseActive);
    EXPECT_FALSE(Shown(pause.pauseBtnView.view));
    EXPECT_FALSE(runtime.time.IsHeld());
    EXPECT_EQ(Lives().livesCount, 3) << "no life paid";
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Continue");
    session->StepSeconds(3.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing comes back by itself";
    EXPECT_EQ(Timer().timerSecondsLeft, seconds) << "the lobby stops the countdown";

    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Levels().isLevelContinued);
    Settle(1.0f);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(TrayGroups(), tray);
    EXPECT_EQ(Timer().timerSecondsLeft, seconds);

    // Across a relaunch from the lobby, too: the new scene opens in the lobby.
    Press(pause.pauseBtnView.btn);
    Press(Hub<PauseFeature>().pauseView.lobbyBtn);
    session->Relaunch();
    session->Step();
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Continue");
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Settle(1.0f);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(TrayGroups(), tray);
    EXPECT_EQ(Timer().timerSecondsLeft, seconds);
}

// A restart pays one life per opening and starts the level afresh while a life is left; with none
// left the get-more-lives offer opens over the view.
struct RestartCase {
    const char* name;
    int lives;
    bool unlimited;
    int livesAfter;
    bool restarted;
};

TEST_F(PauseTest, RestartPaysOneLifePerOpening) {
    const RestartCase cases[] = {
        {"three lives", 3, false, 2, true},
        {"the last life", 1, false, 0, false},
        {"unlimited", 0, true, 0, true},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartReturning(c.lives, c.unlimited);
        MatchOneGroup();
        session->StepSeconds(3.0f);
        const int generated = Levels().generatedItemsCount;
        auto* firstItem = Items().items.front();
        auto& pause = Pause();
        Press(pause.pauseBtnView.btn);
        Press(pause.pauseView.restartBtn);
        EXPECT_EQ(Lives().livesCount, c.livesAfter);
        EXPECT_EQ(pause.isPauseActive, !c.restarted);
        EXPECT_EQ(Lives().isGetMoreLivesViewActive, !c.restarted);
        if (c.restarted) {
            EXPECT_NE(Items().items.front(), firstItem) << "a new board";
            EXPECT_EQ(Items().MatchedItemsCount(), 0);
            EXPECT_EQ(Timer().timerSecondsLeft, Timer().timerSecondsAtStart) << "full time";
            EXPECT_FALSE(runtime.time.IsHeld());
            continue;
        }
        EXPECT_EQ(Levels().generatedItemsCount, generated) << "nothing else changes";
        // Lives bought in the offer, through its coins button: the next restart of this opening pays
        // nothing.
        TapUi("Canvas/GetMoreLivesView/GetMoreBtnByPurchase");
        ASSERT_FALSE(Lives().isGetMoreLivesViewActive) << "bought, the offer closes";
        const int bought = Lives().settings.livesForPurchase;
        EXPECT_EQ(Lives().livesCount, bought);
        ASSERT_TRUE(
            engine::UiInputSystem::PressReaches(session->Scene(), pause.pauseView.restartBtn->gameObject()))
            << "the pause is on top again";
        Press(pause.pauseView.restartBtn);
        EXPECT_EQ(Lives().livesCount, bought);
        EXPECT_FALSE(pause.isPauseActive);
        EXPECT_EQ(Items().MatchedItemsCount(), 0);
    }
}

TEST_F(PauseTest, NoPauseInTheSecondBeforeCompletionAndARestartDropsAPendingCompletion) {
    StartReturning();
    // Every group but the last matched; the last one's triple then starts the completion's second.
    std::map<int, int> groups;
    for (auto* item : Items().items) {
        groups[item->groupId] += 1;
    }
    for (size_t g = 1; g < groups.size(); ++g) {
        MatchOneGroup();
    }
    auto* last = TappableItem();
    ASSERT_NE(last, nullptr);
    const int group = last->groupId;
    Tap(last);
    for (int i = 0; i < 2; ++i) {
        Settle(0.5f);
        ASSERT_NE(TapGroup(group), nullptr);
    }
    for (int frame = 0; !Levels().levelCompletionPending; ++frame) {
        ASSERT_LT(frame, 120) << "the last triple did not match";
        session->Step();
    }
    Press(Pause().pauseBtnView.btn);
    EXPECT_FALSE(Pause().isPauseActive) << "nothing is left to match";
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    // Another way in (the restart of a result view to come): the fresh board must not complete.
    Levels().StartClassic();
    session->StepSeconds(2.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Levels().completeLevelsCount, 1);
    EXPECT_FALSE(Levels().levelCompletionPending);
}

TEST_F(PauseTest, GoingToTheBackgroundOpensThePauseWhenTheLevelCouldBePaused) {
    StartReturning();
    runtime.OnApplicationPause.Raise(true);
    EXPECT_TRUE(Pause().isPauseActive);
    runtime.OnApplicationPause.Raise(false);
    session->StepSeconds(1.0f);
    EXPECT_TRUE(Pause().isPauseActive) << "the player resumes on purpose";
    Press(Pause().pauseView.closeBtn);

    // A pop-up holding the time (an offer, a result view) stays as it was.
    runtime.time.Hold("noFreePlaces");
    runtime.OnApplicationPause.Raise(true);
    runtime.OnApplicationPause.Raise(false);
    EXPECT_FALSE(Pause().isPauseActive);
    runtime.time.Release("noFreePlaces");

    // Not in the lobby.
    Levels().SetLevelState(EnumLevelState::Lobby);
    runtime.OnApplicationPause.Raise(true);
    runtime.OnApplicationPause.Raise(false);
    EXPECT_FALSE(Pause().isPauseActive);
}

TEST_F(PauseTest, ARelaunchWhilePausedStartsTheNewSceneWithTheTimeRunning) {
    StartReturning();
    Press(Pause().pauseBtnView.btn);
    ASSERT_TRUE(runtime.time.IsHeld());
    session->Relaunch();
    EXPECT_FALSE(runtime.time.IsHeld());
    EXPECT_EQ(runtime.time.Scale(), 1.0f);
    session->Step();
    EXPECT_FALSE(Hub<PauseFeature>().isPauseActive) << "not stored";
}

}  // namespace
}  // namespace game::testing
