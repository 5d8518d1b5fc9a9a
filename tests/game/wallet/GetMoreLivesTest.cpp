// The get-more-lives offer: a tap that would start a level without a life opens it (the lobby's play
// button, the failed view's restart, the pause's restart), and so does the lobby's lives counter. It
// sells lives for an ad or for coins, ticks with the lives clock, sends a buyer short of coins to the
// lobby's shop page, and pays exactly once for what was bought, across ad faults and relaunches.
// Nothing starts by itself: a bought life lets the next tap start the level. Every tap goes through
// the pointer.
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/clock/PauseFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/CoinsViewLogic.h"
#include "game/wallet/WalletTestFixture.h"

#include <fmt/format.h>

namespace game::testing {

using levels::EnumLevelState;
using lobby::EnumLobbyPage;
using wallet::EnumCoinsItem;
using Ending = engine::LocalAdService::Ending;

namespace lives_offer {
constexpr int kCost = 300;
constexpr int kForCoins = 5;
constexpr int kForAd = 2;
constexpr int kInterval = 1800;
constexpr const char* kRestart = "Canvas/LevelFailedView/RestartBtn";
constexpr const char* kMainMenuTab = "Canvas/Lobby/BottomMenu/MainMenuBtn";
}  // namespace lives_offer
using namespace lives_offer;

class GetMoreLivesTest : public WalletTestOn<AdsTest> {
protected:
    static void OfferData(GameData& d) {
        d.lives.livesCost = kCost;
        d.lives.livesForPurchase = kForCoins;
        d.lives.livesFroAd = kForAd;
        d.lives.maxLives = 5;
        d.lives.secondsForNextLife = kInterval;
    }
    // A returning player (one level finished: the game opens in the lobby) with these coins and
    // lives, 10 minutes into the interval; the first rewarded ad has loaded when this returns.
    void StartInLobbyWith(int coins, int lives, bool unlimited = false,
                          std::function<void(GameData&)> edit = {}) {
        StoreReturningPlayer(coins, lives, NowTicks() - 600 * kTicksPerSecond, unlimited, 1);
        StartInLobby(1, [edit](GameData& d) {
            OfferData(d);
            if (edit) {
                edit(d);
            }
        });
        Record();
        Settle(1.0f);
        events.clear();
        ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    }
    // The same player taps the lobby's play button at once: without a life the offer answers it.
    void PlayWith(int coins, int lives, bool unlimited = false, std::function<void(GameData&)> edit = {}) {
        StartInLobbyWith(coins, lives, unlimited, std::move(edit));
        PressPlay();
        session->Step();
    }

    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
    const wallet::GetMoreLivesViewRefs& Offer() { return Lives().getMoreLivesViewRefs; }
    bool OfferOpen() {
        const bool open = Lives().isGetMoreLivesViewActive;
        EXPECT_EQ(open, Offer().view->IsShown()) << "the flag and the view agree";
        return open;
    }
    bool ShadeShown() { return Levels().refs.shade->IsShown(); }
    bool AdButtonShown() { return Offer().getMoreBtnByAds.btn->gameObject().ActiveInHierarchy(); }
    // The lobby's coin counter shows (the lobby, or the layer above the offers, holds it).
    bool LobbyCounterShown() { return Coins().coinsViewRefs.canvas->ActiveInHierarchy(); }
    bool Reachable(const engine::Button* button) {
        return engine::UiInputSystem::PressReaches(session->Scene(), button->gameObject());
    }

    // A finger on the button where it shows on screen, then a frame for what follows; fails the test
    // when a press there would not reach it (hidden, covered, off screen).
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Reachable(button)) << button->gameObject().Path();
        session->TapAt(button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
        session->Step();
    }
    void ClickClose() { Click(Offer().closeBtn); }
    void ClickAd() { Click(Offer().getMoreBtnByAds.btn); }
    void ClickCoins() { Click(Offer().getMoreBtnByPurchase.btn); }
    void ClickLivesCounter() { Click(Lives().livesViewRefs.btn); }
    // From the shop page back to the play button through the bottom menu; the strip snaps in real time.
    void BackToTheMainMenu() {
        TapUi(kMainMenuTab);
        session->StepFrames(40);
        ASSERT_EQ(Lobby().currentPage, EnumLobbyPage::MainMenu);
    }

    // Moves the wall clock, then lets the lives clock tick in real time.
    void ClockStep(double seconds) {
        runtime.clock.AdvanceSeconds(seconds);
        StepReal(1.0f);
    }
    void ExpectSaved(int coins, int lives) {
        session->Step();
        const auto saved = SavedRecord();
        EXPECT_EQ(saved.coins, coins);
        EXPECT_EQ(saved.lives.livesCount, lives);
    }
};

TEST_F(GetMoreLivesTest, ThePlayButtonWithoutALifeOpensTheOfferOverTheShadeWithTheTimeRunning) {
    PlayWith(500, 0);
    EXPECT_TRUE(OfferOpen());
    EXPECT_TRUE(ShadeShown());
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_TRUE(Items().items.empty()) << "no level was laid out";
    EXPECT_FALSE(runtime.time.IsHeld()) << "the offer does not stop the game";
    EXPECT_EQ(runtime.time.Scale(), 1.0f);
    EXPECT_EQ(Offer().livesLeftCountText->text, "0");
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text, "20:00");
    EXPECT_EQ(Offer().getMoreBtnByAds.rewardText->text, "+2");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.rewardText->text, "+5");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.costText->text, "300");
    EXPECT_TRUE(AdButtonShown());
    EXPECT_EQ(Coins().coinsViewRefs.canvas->Parent(), Coins().coinsViewRefs.raisedLayer)
        << "the lobby's coin counter draws above the offer";
    EXPECT_TRUE(Reachable(Coins().coinsViewRefs.btn)) << "and its plus takes a finger over the offer";
    EXPECT_FALSE(Coins().coinsAtLevelViewRefs.view->IsShown()) << "a level's counter is not for the lobby";
    EXPECT_FALSE(Reachable(Lobby().lobbyRefs.startLevelBtn)) << "the offer covers the play button";
}

TEST_F(GetMoreLivesTest, TheDumpShowsTheOfferWithItsLabelsAndTheirAlpha) {
    PlayWith(500, 0);
    Settle(1.0f);  // the offer's fade in
    auto offer = DumpedHubs().at("lives").at("getMoreLivesView");
    EXPECT_EQ(DumpedHubs().at("lives").at("isGetMoreLivesViewActive"), true);
    EXPECT_EQ(offer.at("shown"), true);
    EXPECT_EQ(offer.at("livesLeftCountText").at("text"), "0");
    EXPECT_EQ(offer.at("timeLeftForNextLifeText").at("text"), "20:00");
    EXPECT_FLOAT_EQ(offer.at("timeLeftForNextLifeText").at("alpha").get<float>(), 1.0f);
    EXPECT_EQ(offer.at("getMoreBtnByAds").at("active"), true);
    EXPECT_EQ(offer.at("getMoreBtnByPurchase").at("costText").at("text"), "300");
    ClickClose();
    offer = DumpedHubs().at("lives").at("getMoreLivesView");
    EXPECT_EQ(offer.at("shown"), false);
    EXPECT_FLOAT_EQ(offer.at("livesLeftCountText").at("alpha").get<float>(), 0.0f);
}

TEST_F(GetMoreLivesTest, TheCountdownTicksEveryRealSecondAndNeverShowsAMinus) {
    PlayWith(500, 0);
    // Over more than a minute: a tick that came a frame late each second would skip a label.
    for (int second = 1; second <= 75; ++second) {
        ClockStep(1.0);
        const int left = 1200 - second;
        ASSERT_EQ(Offer().timeLeftForNextLifeText->text, fmt::format("{:02}:{:02}", left / 60, left % 60))
            << "after " << second << " s";
    }
    // The tick that brings the life: the offer shows it and the next interval; nothing starts.
    ClockStep(1125.0);
    EXPECT_EQ(Lives().livesCount, 1);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(Offer().livesLeftCountText->text, "1");
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text, "30:00");
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing starts by itself";
    for (int second = 0; second < 3; ++second) {
        ClockStep(1.0);
        EXPECT_EQ(Offer().timeLeftForNextLifeText->text.find('-'), std::string::npos);
    }
    ClickClose();
    EXPECT_FALSE(ShadeShown());
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << "the life that came lets the play button start";
    EXPECT_EQ(Lives().livesCount, 1) << "a start pays no life";
}

struct TimeLabelCase {
    const char* name;
    int lives;
    int secondsGone;
    const char* timeLeft;
    friend void PrintTo(const TimeLabelCase& c, std::ostream* os) { *os << c.name; }
};

class GetMoreLivesTimeLabelTest : public GetMoreLivesTest,
                                  public ::testing::WithParamInterface<TimeLabelCase> {};

// The lives counter opens the offer whatever the lives.
TEST_P(GetMoreLivesTimeLabelTest, ShowsFullAtTheCapElseTheMinutesAndSeconds) {
    const auto& c = GetParam();
    StoreReturningPlayer(500, c.lives, NowTicks() - int64_t{c.secondsGone} * kTicksPerSecond, false, 1);
    StartInLobby(1, OfferData);
    ClickLivesCounter();
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(Offer().livesLeftCountText->text, std::to_string(c.lives));
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text, c.timeLeft);
}

INSTANTIATE_TEST_SUITE_P(Labels, GetMoreLivesTimeLabelTest,
                         ::testing::Values(TimeLabelCase{"AtTheCap", 5, 0, "Full"},
                                           TimeLabelCase{"AboveTheCap", 6, 0, "Full"},
                                           TimeLabelCase{"TwoMinutesFiveLeft", 1, kInterval - 125, "02:05"},
                                           TimeLabelCase{"AWholeIntervalLeft", 1, 0, "30:00"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each way of answering the offer opened by the play button without a life.
enum class Choice { Close, AdWatched, AdClosedEarly, AdFailedToDisplay, RewardAfterClose, Coins };

struct ChoiceCase {
    const char* name;
    int coins;
    Choice choice;
    int livesAfter;
    int coinsAfter;
    bool offerOpen;
    EnumLobbyPage page;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class GetMoreLivesChoiceTest : public GetMoreLivesTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void Choose(Choice choice) {
        switch (choice) {
            case Choice::Close:
                ClickClose();
                break;
            case Choice::AdWatched:
            case Choice::AdClosedEarly:
            case Choice::AdFailedToDisplay:
                Network().SetEnding(choice == Choice::AdWatched       ? Ending::Watched
                                    : choice == Choice::AdClosedEarly ? Ending::ClosedEarly
                                                                      : Ending::FailedToDisplay);
                ClickAd();
                StepReal(4.0f);  // the ad's countdown, and the wait for a late reward
                break;
            case Choice::RewardAfterClose:
                Network().SetEnding(Ending::StaysOnScreen);
                ClickAd();
                StepReal(0.5f);
                Network().CloseShownAd(false);
                StepReal(0.5f);
                Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
                StepReal(3.0f);
                break;
            case Choice::Coins:
                ClickCoins();
                break;
        }
        session->Step();  // a level would start on this frame if anything started one by itself
    }
};

TEST_P(GetMoreLivesChoiceTest, PaysAndGrantsExactlyWhatWasBoughtAndThePlayButtonStartsOnlyWithALife) {
    const auto& c = GetParam();
    PlayWith(c.coins, 0);
    ASSERT_TRUE(OfferOpen());
    Choose(c.choice);
    EXPECT_EQ(Lives().livesCount, c.livesAfter);
    StepReal(2.0f);  // the hearts fly to the counter
    EXPECT_EQ(Lives().livesVisible, c.livesAfter) << "the shown lives follow the hearts that landed";
    EXPECT_EQ(Coins().coins, c.coinsAfter);
    EXPECT_EQ(Coins().coinsVisible, c.coinsAfter);
    if (c.coinsAfter != c.coins) {
        EXPECT_EQ(Coins().lastItem, EnumCoinsItem::Lives);
        EXPECT_EQ(Coins().lastCoins, c.coins);
    }
    EXPECT_EQ(OfferOpen(), c.offerOpen);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing starts by itself";
    EXPECT_EQ(Lobby().currentPage, c.page);
    EXPECT_EQ(ShadeShown(), c.offerOpen) << "in the lobby nothing but the offer is under the shade";
    EXPECT_EQ(Lives().livesViewRefs.livesLeftText->text, std::to_string(c.livesAfter));
    ExpectSaved(c.coinsAfter, c.livesAfter);
    if (c.offerOpen) {
        StepReal(3.0f);
        EXPECT_TRUE(AdButtonShown()) << "the next ad loads while the offer waits";
        ClickClose();
    }
    if (c.page != EnumLobbyPage::MainMenu) {
        BackToTheMainMenu();
    }
    // The play button: a level with a life bought, else the offer again.
    PressPlay();
    session->Step();
    const bool bought = c.livesAfter > 0;
    EXPECT_EQ(Levels().state, bought ? EnumLevelState::Running : EnumLevelState::Lobby);
    EXPECT_EQ(OfferOpen(), !bought);
    EXPECT_EQ(Lives().livesCount, c.livesAfter) << "a start pays no life";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GetMoreLivesChoiceTest,
    ::testing::Values(
        ChoiceCase{"Close", 500, Choice::Close, 0, 500, false, EnumLobbyPage::MainMenu},
        ChoiceCase{"AdWatched", 500, Choice::AdWatched, kForAd, 500, false, EnumLobbyPage::MainMenu},
        ChoiceCase{"AdClosedEarly", 500, Choice::AdClosedEarly, 0, 500, true, EnumLobbyPage::MainMenu},
        ChoiceCase{"AdFailedToDisplay", 500, Choice::AdFailedToDisplay, 0, 500, true,
                   EnumLobbyPage::MainMenu},
        ChoiceCase{"RewardShortlyAfterTheClose", 500, Choice::RewardAfterClose, kForAd, 500, false,
                   EnumLobbyPage::MainMenu},
        ChoiceCase{"CoinsExact", 300, Choice::Coins, kForCoins, 0, false, EnumLobbyPage::MainMenu},
        ChoiceCase{"CoinsEnough", 1000, Choice::Coins, kForCoins, 700, false, EnumLobbyPage::MainMenu},
        ChoiceCase{"CoinsOneShort", 299, Choice::Coins, 0, 299, false, EnumLobbyPage::Shop}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GetMoreLivesTest, TooFewCoinsLeadToTheShopPageAndNothingComesBackByItself) {
    PlayWith(299, 0);
    ClickCoins();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(ShadeShown());
    EXPECT_EQ(Coins().coins, 299) << "nothing is bought";
    Settle(2.0f);
    EXPECT_FALSE(OfferOpen()) << "the offer waits for the next tap";
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    Coins().AddCoinsFromConsole(1);
    BackToTheMainMenu();
    PressPlay();
    ASSERT_TRUE(OfferOpen()) << "still without a life";
    ClickCoins();
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_FALSE(ShadeShown());
}

// The failure pays the last life; the failed view's restart then asks for one.
TEST_F(GetMoreLivesTest, TheRestartAfterTheLastLifeLostOpensTheOfferAndStartsTheLevelOnceALifeIsBought) {
    StartInLobbyWith(1000, 1, false, [](GameData& d) {
        d.timer.delayBeforeStartTimer = 0.0f;
        d.timer.secondsPerItemPair = 0.5f;
    });
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    ASSERT_NE(TapGroup(0), nullptr);
    StepReal(8.0f);
    TapUi("Canvas/TimeIsUpView/CloseBtn");  // no more time: the level fails with room in the tray
    ASSERT_EQ(Levels().state, EnumLevelState::LevelFailed);
    ASSERT_EQ(Lives().livesCount, 0);
    auto& failedView = Hub<levels::LevelFailedViewFeature>();
    ASSERT_TRUE(failedView.isViewActive);
    Settle(1.1f);
    EXPECT_FALSE(OfferOpen()) << "the failure opens nothing by itself";

    TapUi(kRestart);
    ASSERT_TRUE(OfferOpen()) << "the restart would start a level without a life";
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_TRUE(failedView.isViewActive) << "the view waits under the offer";
    EXPECT_TRUE(Coins().coinsAtLevelViewRefs.view->IsShown()) << "the balance shows over the offer";
    EXPECT_FALSE(LobbyCounterShown()) << "the lobby's counter stays in the hidden lobby";
    EXPECT_FALSE(Reachable(failedView.view.restartBtn)) << "the offer covers the view";
    ClickCoins();
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Coins().coins, 1000 - kCost);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed) << "nothing starts by itself";
    EXPECT_TRUE(ShadeShown()) << "the shade stays the failed view's";
    EXPECT_FALSE(Coins().coinsAtLevelViewRefs.view->IsShown());

    TapUi(kRestart);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_FALSE(failedView.isViewActive);
    EXPECT_FALSE(ShadeShown()) << "the start takes the shade off the board";
    EXPECT_EQ(Lives().livesCount, kForCoins) << "the failure paid; the restart pays nothing";
}

// The lobby's coin counter stays above the offer: its plus turns to the shop, which closes the offer.
TEST_F(GetMoreLivesTest, TheCoinCountersPlusOverTheOfferTurnsToTheShopAndClosesTheOffer) {
    PlayWith(500, 0);
    ASSERT_TRUE(OfferOpen());
    Click(Coins().coinsViewRefs.btn);
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    EXPECT_FALSE(OfferOpen()) << "the shop sells what the offer would";
    EXPECT_FALSE(ShadeShown());
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Coins().coins, 500);
    EXPECT_EQ(Lives().livesCount, 0);
}

TEST_F(GetMoreLivesTest, CoinsStillInFlightToTheCounterDoNotPay) {
    PlayWith(100, 0);
    Coins().AddCoins(kCost, false, EnumCoinsItem::LevelChest);
    ASSERT_EQ(Coins().coins, 100 + kCost);
    ClickCoins();
    EXPECT_EQ(Coins().coins, 100 + kCost) << "only the shown balance pays";
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
}

// The pause's restart pays the last life and opens the offer over the running level.
TEST_F(GetMoreLivesTest, TooFewCoinsInALevelSendItToTheShopAndThePlayButtonContinuesIt) {
    StartInLobbyWith(100, 1);
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Tap(TappableItem());
    Settle(1.0f);
    auto& pause = Hub<clock::PauseFeature>();
    Click(pause.pauseBtnView.btn);
    Click(pause.pauseView.restartBtn);
    ASSERT_TRUE(OfferOpen());
    ASSERT_EQ(Lives().livesCount, 0);
    EXPECT_TRUE(Coins().coinsAtLevelViewRefs.view->IsShown()) << "the level's counter shows the balance";
    EXPECT_FALSE(LobbyCounterShown()) << "the lobby's counter stays in the hidden lobby";
    ClickCoins();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(pause.isPauseActive);
    EXPECT_FALSE(runtime.time.IsHeld()) << "the pause gave its time back";
    Settle(2.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "the level does not come back by itself";
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Continue");
    ClockStep(1200.0);  // a life on the clock
    ASSERT_EQ(Lives().livesCount, 1);
    BackToTheMainMenu();
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Levels().isLevelContinued) << "the level left for the shop, not a new one";
    EXPECT_EQ(TrayGroups().size(), 1u);
    EXPECT_FALSE(ShadeShown());
}

TEST_F(GetMoreLivesTest, TheLivesCounterOpensTheOfferAndShowsOnlyInTheLobby) {
    StartInLobbyWith(500, 0);
    ClickLivesCounter();
    EXPECT_TRUE(OfferOpen());
    EXPECT_TRUE(ShadeShown());
    ClickAd();
    StepReal(4.0f);
    ASSERT_EQ(Lives().livesCount, kForAd);
    ASSERT_FALSE(OfferOpen());
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Settle(1.0f);
    auto* counter = Lives().livesViewRefs.btn;
    EXPECT_FALSE(Reachable(counter)) << "the counter belongs to the lobby";
    session->TapAt(counter->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
    session->Step();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
}

TEST_F(GetMoreLivesTest, WithUnlimitedLivesNoOfferOpensAndNothingIsGranted) {
    StartInLobbyWith(500, 0, true);
    EXPECT_FALSE(Lives().livesViewRefs.btn->interactable);
    ClickLivesCounter();
    EXPECT_FALSE(OfferOpen());
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << "no life needed";
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(ShadeShown());
    Lives().OnChangeAmount.Raise(kForCoins);
    EXPECT_EQ(Lives().livesCount, 0) << "unlimited lives take no grant";
}

TEST_F(GetMoreLivesTest, UnlimitedLivesBoughtWhileTheOfferIsOpenCloseItAndLetThePlayButtonStart) {
    PlayWith(500, 0);
    ASSERT_TRUE(OfferOpen());
    Lives().OnSetUnlimited.Raise();
    EXPECT_FALSE(OfferOpen());
    session->Step();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing starts by itself";
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Coins().coins, 500);
}

TEST_F(GetMoreLivesTest, AnotherPlacementsAdPaysNoLives) {
    PlayWith(500, 0);
    Ads().TryShowAd(ads::EnumAdType::Rewarded, ads::EnumAdPlacementType::Time);
    StepReal(4.0f);
    ASSERT_EQ(Count("watched"), 1);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_TRUE(OfferOpen());
    // After this offer's own ad closed early, a later watched ad of another placement pays nothing.
    Network().SetEnding(Ending::ClosedEarly);
    StepReal(2.0f);
    ClickAd();
    StepReal(4.0f);
    Network().SetEnding(Ending::Watched);
    StepReal(2.0f);
    Ads().TryShowAd(ads::EnumAdType::Rewarded, ads::EnumAdPlacementType::Time);
    StepReal(4.0f);
    EXPECT_EQ(Count("watched"), 2);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_TRUE(OfferOpen());
}

TEST_F(GetMoreLivesTest, DuringItsAdTheOtherButtonsTakeNoClickAndADoubledRewardPaysOnce) {
    PlayWith(500, 0);
    Network().SetEnding(Ending::StaysOnScreen);
    ClickAd();
    StepReal(0.5f);
    ASSERT_TRUE(Network().AdOnScreen());
    EXPECT_FALSE(AdButtonShown()) << "no second ad while this one shows";
    ClickCoins();
    ClickClose();
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(Coins().coins, 500);
    const auto unit = Ads().UnitIdOf(ads::EnumAdType::Rewarded);
    Network().SendReward(unit);
    Network().SendReward(unit);
    StepReal(0.2f);
    Network().CloseShownAd(true);
    StepReal(3.0f);
    EXPECT_EQ(Lives().livesCount, kForAd);
    EXPECT_EQ(Count("watched"), 1);
    EXPECT_FALSE(OfferOpen());
}

TEST_F(GetMoreLivesTest, AnAdThatLoadsOrComesOffItsCooldownWhileOpenShowsItsButton) {
    Network().SetFill(false);
    PlayWith(500, 0, false, [](GameData& d) { d.ads.rewardedTriggers.at(0).cooldown = 30.0f; });
    EXPECT_FALSE(AdButtonShown()) << "no ad loaded";
    Network().SetFill(true);
    StepReal(6.0f);  // the retry of the failed load
    EXPECT_TRUE(AdButtonShown()) << "shown as soon as the ad loaded";
    Network().SetEnding(Ending::ClosedEarly);
    ClickAd();
    StepReal(4.0f);
    ASSERT_TRUE(OfferOpen());
    ASSERT_TRUE(Ads().AdLoaded(ads::EnumAdType::Rewarded)) << "the next ad is in";
    EXPECT_FALSE(AdButtonShown()) << "held back by the cooldown";
    runtime.clock.AdvanceSeconds(31.0);
    StepReal(1.0f);
    EXPECT_TRUE(AdButtonShown()) << "the per-second look found the cooldown over";
}

TEST_F(GetMoreLivesTest, TheLobbyCounterReturnsUnderTheOffers04SecondsAfterItClosesOrAtOnceInALevel) {
    PlayWith(500, 0);
    auto& refs = Coins().coinsViewRefs;
    auto* normal = session->Scene().FindObject("Canvas/Lobby/TopMenu");
    ASSERT_EQ(refs.canvas->Parent(), refs.raisedLayer);
    const auto raisedRect = refs.canvas->GetComponent<engine::RectTransform>()->ScreenRect();
    ClickClose();
    Settle(wallet::CoinsViewLogic::kLowerDelay - 0.1f);
    EXPECT_EQ(refs.canvas->Parent(), refs.raisedLayer);
    Settle(0.15f);
    EXPECT_EQ(refs.canvas->Parent(), normal);
    const auto rect = refs.canvas->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(rect.min, raisedRect.min) << "the counter stays where it was";
    EXPECT_EQ(rect.max, raisedRect.max);
    // Reopened within the delay, it stays up.
    ClickLivesCounter();
    ClickClose();
    ClickLivesCounter();
    Settle(1.0f);
    EXPECT_EQ(refs.canvas->Parent(), refs.raisedLayer);
    // A level started within the delay takes it back into the lobby at once, which hides it.
    ClockStep(1200.0);  // a life on the clock
    ASSERT_EQ(Lives().livesCount, 1);
    ClickClose();
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(refs.canvas->Parent(), normal);
    EXPECT_FALSE(LobbyCounterShown());
}

// A relaunch at each moment of the offer: what was paid stays paid, nothing comes twice, and the new
// launch opens in the lobby with nothing open.
TEST_F(GetMoreLivesTest, ARelaunchWithTheOfferOpenChangesNothing) {
    PlayWith(500, 0);
    session->Relaunch();
    Settle(1.0f);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Coins().coins, 500);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(OfferOpen());
    PressPlay();
    EXPECT_TRUE(OfferOpen()) << "the play button without a life opens it again";
}

TEST_F(GetMoreLivesTest, ARelaunchDuringItsAdGrantsNothing) {
    PlayWith(500, 0);
    Network().SetEnding(Ending::StaysOnScreen);
    ClickAd();
    StepReal(0.5f);
    ASSERT_TRUE(Network().AdOnScreen());
    session->Relaunch();
    session->Step();
    // The new launch's offer open: a reward of the old ad would find it waiting.
    PressPlay();
    ASSERT_TRUE(OfferOpen());
    Settle(4.0f);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Coins().coins, 500);
    EXPECT_TRUE(OfferOpen());
    ExpectSaved(500, 0);
}

TEST_F(GetMoreLivesTest, ARelaunchRightAfterBuyingKeepsWhatWasBoughtOnce) {
    PlayWith(1000, 0);
    ClickCoins();
    session->Relaunch();
    Settle(1.0f);
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Coins().coins, 700);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    ExpectSaved(700, kForCoins);
}

TEST_F(GetMoreLivesTest, ARelaunchRightAfterTheAdPaidKeepsTheLivesOnce) {
    PlayWith(500, 0);
    ClickAd();
    StepReal(4.0f);
    ASSERT_EQ(Lives().livesCount, kForAd);
    session->Relaunch();
    Settle(4.0f);
    EXPECT_EQ(Lives().livesCount, kForAd);
    EXPECT_EQ(Coins().coins, 500);
    ExpectSaved(500, kForAd);
}

}  // namespace game::testing
