// No path through the offers, the result views and the full-screen ads leaves the player with
// nothing to press. On the real scene, every button pressed through the pointer: a tray that fills in
// the last half second of the clock (the time-is-up offer over a full tray, the tray-full offer still
// to come) and each way on from there, and a relaunch during each full-screen ad. Each ends in the
// lobby with its play button reachable, no shade and nothing holding the game's time, and the play
// button starts a level.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::testing::no_dead_end {
namespace {

using Ending = engine::LocalAdService::Ending;
using levels::EnumLevelState;

constexpr const char* kTimeUpClose = "Canvas/TimeIsUpView/CloseBtn";
constexpr const char* kTimeUpForAd = "Canvas/TimeIsUpView/GetMoreBtnByAd";
constexpr const char* kTimeUpForCoins = "Canvas/TimeIsUpView/GetMoreBtnByPurchase";
constexpr const char* kTrayNoThanks = "Canvas/NoFreePlacesView/NoThanksBtn";
constexpr const char* kTrayForCoins = "Canvas/NoFreePlacesView/ContinueForCoinsBtn";
constexpr const char* kMainPage = "Canvas/Lobby/BottomMenu/MainMenuBtn";

class NoDeadEndTest : public AdsTest {
protected:
    clock::TimerFeature& Timer() { return Hub<clock::TimerFeature>(); }
    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
    bool Reaches(const char* path) {
        const auto* object = session->Scene().FindObject(path);
        return object && engine::UiInputSystem::PressReaches(session->Scene(), *object);
    }
    // Some button on screen takes a press: the player is never left with nothing to do.
    bool SomeButtonTakesAPress() {
        std::vector<engine::Button*> buttons;
        session->Scene().FindObject("Canvas")->GetComponentsInChildren(buttons);
        return std::any_of(buttons.begin(), buttons.end(), [this](engine::Button* b) {
            return b->interactable && engine::UiInputSystem::PressReaches(session->Scene(), b->gameObject());
        });
    }
    // The lobby, as a player must be able to use it, and its play button starts a level.
    void ExpectLobbyThatPlays(const std::string& why) {
        ASSERT_EQ(Levels().state, EnumLevelState::Lobby) << why;
        EXPECT_EQ(Lobby().currentPage, lobby::EnumLobbyPage::MainMenu) << why;
        EXPECT_FALSE(Levels().refs.shade->IsShown()) << why;
        EXPECT_TRUE(runtime.time.Holders().empty()) << why << ": held by " << *runtime.time.Holders().begin();
        ASSERT_TRUE(Reaches(kPlayButton)) << why;
        PressPlay();
        session->StepSeconds(0.5f);
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << why;
    }
};

// A returning player, four levels done: the level is made here of eight groups of three with a
// countdown of 12 s from the start. The tray is filled with singles, the last one in the last half
// second of the clock, so the time-is-up offer opens over a full tray with the tray-full offer still
// to come.
class FullTrayAtTimeUpTest : public NoDeadEndTest {
protected:
    void FillTrayAsTimeRunsOut(int coins) {
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":4,"coins":{},)"
                                R"("lives":{{"lastUseTicks":{},"livesCount":5,"unlimited":false}}}})",
                                coins, runtime.clock.LocalNow().ticks));
        StartGame([](GameData& d) {
            d.levels.cycledLevels[1].copiesCountList = {{3, 8}};
            d.timer.delayBeforeStartTimer = 0.0f;
            d.timer.secondsPerItemPair = 1.0f;
        });
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
        const int places = static_cast<int>(Levels().OpenedPlaces().size());
        for (int group = 0; group + 1 < places; ++group) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
        }
        while (Timer().timerSecondsLeft > 1) {
            session->Step();
        }
        // The last second has just begun.
        session->StepSeconds(0.6f);
        ASSERT_NE(TapGroup(places - 1), nullptr);
        ASSERT_FALSE(Items().HasFreeOpenedPlace());
        for (int frame = 0; !Timer().isTimeIsUpViewActive; ++frame) {
            ASSERT_LT(frame, 30) << "the clock did not run out in its last half second";
            session->Step();
        }
        ASSERT_FALSE(Levels().IsNoFreePlacesViewActive()) << "the tray-full offer is still to come";
        StepReal(0.5f);  // the offer's grow-in, in real time
    }
};

enum class Step {
    CloseTimeUp,
    TimeForCoins,   // enough coins buy the seconds; too few go to the shop
    TimeForAd,      // watched to its end
    TrayNoThanks,   // once the tray-full offer shows and its no-thanks has faded in
    TrayForCoins,   // with too few coins: the shop
    BackAndPlay,    // from the shop to the main page, and the play button resumes the level
    WaitForTimeUp,  // the resumed level opens the offer again
};

struct PathCase {
    const char* name;
    int coins;
    std::vector<Step> steps;
};

class FullTrayPathTest : public FullTrayAtTimeUpTest, public ::testing::WithParamInterface<PathCase> {
protected:
    void Take(Step step) {
        switch (step) {
            case Step::CloseTimeUp:
                TapUi(kTimeUpClose);
                break;
            case Step::TimeForCoins:
                TapUi(kTimeUpForCoins);
                break;
            case Step::TimeForAd:
                Network().SetEnding(Ending::Watched);
                TapUi(kTimeUpForAd);
                break;
            case Step::TrayNoThanks:
            case Step::TrayForCoins:
                for (int frame = 0; !Levels().IsNoFreePlacesViewActive(); ++frame) {
                    ASSERT_LT(frame, 60 * 3) << "the full tray got no offer";
                    session->Step();
                }
                StepReal(2.0f);  // the no-thanks label's fade
                TapUi(step == Step::TrayNoThanks ? kTrayNoThanks : kTrayForCoins);
                break;
            case Step::BackAndPlay:
                ASSERT_EQ(Lobby().currentPage, lobby::EnumLobbyPage::Shop);
                TapUi(kMainPage);
                StepReal(1.0f);
                PressPlay();
                break;
            case Step::WaitForTimeUp:
                for (int frame = 0; !Timer().isTimeIsUpViewActive; ++frame) {
                    ASSERT_LT(frame, 60 * 3) << "the waiting level did not offer time again";
                    session->Step();
                }
                StepReal(0.5f);
                break;
        }
        StepReal(1.0f);
    }
};

TEST_P(FullTrayPathTest, EveryWayOnEndsInALobbyThatPlays) {
    const PathCase& c = GetParam();
    FillTrayAsTimeRunsOut(c.coins);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        Take(c.steps[i]);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(SomeButtonTakesAPress()) << "after step " << i;
    }
    // Whatever was still to come for the old tray stays away from the lobby.
    StepReal(2.0f);
    EXPECT_FALSE(Levels().IsNoFreePlacesViewActive());
    EXPECT_FALSE(Timer().isTimeIsUpViewActive);
    ExpectLobbyThatPlays(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FullTrayPathTest,
    ::testing::Values(
        // The close fails the level on a full tray: home without the failed view.
        PathCase{"Close", 0, {Step::CloseTimeUp}},
        // Too few coins: the shop, the level resumed waits for time again, over the same full tray
        // and with no tray-full offer to come.
        PathCase{"ShopThenResumeThenClose",
                 0,
                 {Step::TimeForCoins, Step::BackAndPlay, Step::WaitForTimeUp, Step::CloseTimeUp}},
        // Bought seconds go on from the full tray: its offer comes, and is declined.
        PathCase{"AdThenTheTrayOfferDeclined", 0, {Step::TimeForAd, Step::TrayNoThanks}},
        PathCase{"CoinsThenTheTrayOfferShopThenDeclined",
                 100,
                 {Step::TimeForCoins, Step::TrayForCoins, Step::BackAndPlay, Step::TrayNoThanks}}),
    [](const auto& param) { return std::string(param.param.name); });

// A level cleared after the pause's restart paid the last life: the complete view's next level
// opens the lives offer, whose coins are too few, and the shop page opens. The complete view and its
// shade close behind the player, and the lobby's play button (no life yet) opens the offer again.
TEST_F(NoDeadEndTest, ACompleteViewLeftForTheShopClosesBehindThePlayer) {
    StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":1,"coins":0,)"
                            R"("lives":{{"lastUseTicks":{},"livesCount":1,"unlimited":false}}}})",
                            runtime.clock.LocalNow().ticks));
    Start();
    Settle();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    auto& lives = Hub<wallet::LivesFeature>();
    TapUi("Canvas/Board/PauseBtn");
    TapUi("Canvas/PauseView/Panel/RestartBtn");
    ASSERT_EQ(lives.livesCount, 0);
    ASSERT_TRUE(lives.isGetMoreLivesViewActive) << "the last life paid: the offer over the pause";
    TapUi("Canvas/GetMoreLivesView/CloseBtn");
    TapUi("Canvas/PauseView/Panel/CloseBtn");
    Settle(1.0f);
    for (int group = 0; group < 4; ++group) {
        for (int copy = 0; copy < 3; ++copy) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
        }
        session->StepSeconds(0.5f);
    }
    session->StepSeconds(1.1f);
    ASSERT_EQ(Levels().state, EnumLevelState::LevelComplete);
    DeclineStarsClaimIfShown();
    TapUi("Canvas/LevelCompleteView/NextLevelBtn");
    ASSERT_TRUE(lives.isGetMoreLivesViewActive);
    TapUi("Canvas/GetMoreLivesView/GetMoreBtnByPurchase");
    StepReal(0.5f);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(Hub<levels::LevelCompleteViewFeature>().isViewActive);
    EXPECT_FALSE(Hub<levels::LevelCompleteViewFeature>().viewRefs.view->IsShown());
    EXPECT_FALSE(Levels().refs.shade->IsShown());
    EXPECT_TRUE(runtime.time.Holders().empty());
    TapUi(kMainPage);
    StepReal(1.0f);
    ASSERT_TRUE(Reaches(kPlayButton));
    PressPlay();
    EXPECT_TRUE(lives.isGetMoreLivesViewActive) << "no life yet: the offer again, over its shade";
    EXPECT_TRUE(Levels().refs.shade->IsShown());
}

// A relaunch while a full-screen ad is on screen: the network restarts and never reports its close,
// yet the next launch's loader finishes and its lobby plays.
struct RelaunchCase {
    const char* name;
    ads::EnumAdType ad;
};

class RelaunchDuringAdTest : public NoDeadEndTest, public ::testing::WithParamInterface<RelaunchCase> {
protected:
    // A returning player past the game-start interstitial's level, through the loader.
    void Launch() {
        ASSERT_LT(session->RunLoader(), 60 * 60) << "the loader did not finish";
        session->StepFrames(3);
    }
    // The game-start interstitial of this launch, closed by the player once it may be.
    void CloseGameStartAd() {
        ASSERT_TRUE(Network().AdOnScreen()) << "the game-start interstitial";
        Network().CloseShownAd(false);
        session->StepFrames(3);
    }
};

TEST_P(RelaunchDuringAdTest, TheNextLaunchLoadsAndItsLobbyPlays) {
    const RelaunchCase& c = GetParam();
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":4})");
    runtime.random.Seed(1);
    session = std::make_unique<GameSession>(runtime, TestData(), GameSession::FirstScene::Loader);
    Network().SetEnding(Ending::StaysOnScreen);
    Launch();
    if (c.ad == ads::EnumAdType::Rewarded) {
        CloseGameStartAd();
        PressPlay();
        Settle(2.0f);
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
        TapOpenPlace();
        session->StepFrames(3);
        ASSERT_EQ(Ads().lastAdType, ads::EnumAdType::Rewarded);
    }
    ASSERT_TRUE(Network().AdOnScreen());
    ASSERT_EQ(Ads().lastAdType, c.ad);

    session->Relaunch();
    Launch();
    CloseGameStartAd();
    EXPECT_TRUE(SomeButtonTakesAPress());
    ExpectLobbyThatPlays(c.name);
}

INSTANTIATE_TEST_SUITE_P(Ads, RelaunchDuringAdTest,
                         ::testing::Values(RelaunchCase{"Interstitial", ads::EnumAdType::Interstitial},
                                           RelaunchCase{"Rewarded", ads::EnumAdType::Rewarded}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing::no_dead_end
