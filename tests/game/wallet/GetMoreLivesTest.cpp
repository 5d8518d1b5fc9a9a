// The get-more-lives offer: it opens when a level would start without a life and on the lives
// counter, sells lives for an ad or for coins, ticks with the lives clock, and pays exactly once for
// what was bought, across ad faults and relaunches. Clicks go through the pointer.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/wallet/CoinsViewLogic.h"
#include "game/wallet/WalletTestFixture.h"

namespace game::testing {

using levels::EnumLevelState;
using wallet::EnumCoinsItem;
using Ending = engine::LocalAdService::Ending;

namespace lives_offer {
constexpr int kCost = 300;
constexpr int kForCoins = 5;
constexpr int kForAd = 2;
constexpr int kInterval = 1800;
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
    // A returning player with these coins and lives, 10 minutes into the interval; the first
    // rewarded ad has loaded when this returns.
    void StartWith(int coins, int lives, bool unlimited = false, std::function<void(GameData&)> edit = {}) {
        StoreReturningPlayer(coins, lives, NowTicks() - 600 * kTicksPerSecond, unlimited);
        StartGame([edit](GameData& d) {
            OfferData(d);
            if (edit) {
                edit(d);
            }
        });
        events.clear();
    }

    const wallet::GetMoreLivesViewRefs& Offer() { return Lives().getMoreLivesViewRefs; }
    bool OfferOpen() {
        const bool open = Lives().isGetMoreLivesViewActive;
        EXPECT_EQ(open, Offer().view->IsShown()) << "the flag and the view agree";
        return open;
    }
    bool ShadeShown() { return Levels().refs.shade->IsShown(); }
    bool AdButtonShown() { return Offer().getMoreBtnByAds.btn->gameObject().ActiveInHierarchy(); }

    // A finger on the button where it shows on screen, then a frame for what follows.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << button->gameObject().Path();
        session->TapAt(button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
        session->Step();
    }
    void ClickClose() { Click(Offer().closeBtn); }
    void ClickAd() { Click(Offer().getMoreBtnByAds.btn); }
    void ClickCoins() { Click(Offer().getMoreBtnByPurchase.btn); }
    void ClickLivesCounter() { Click(Lives().livesViewRefs.btn); }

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

TEST_F(GetMoreLivesTest, AStartWithoutALifeOpensTheOfferOverTheShadeWithTheTimeRunning) {
    StartWith(500, 0);
    EXPECT_TRUE(OfferOpen());
    EXPECT_TRUE(ShadeShown());
    EXPECT_NE(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(runtime.time.IsHeld()) << "the offer does not stop the game";
    EXPECT_EQ(runtime.time.Scale(), 1.0f);
    EXPECT_EQ(Offer().livesLeftCountText->text, "0");
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text, "20:00");
    EXPECT_EQ(Offer().getMoreBtnByAds.rewardText->text, "+2");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.rewardText->text, "+5");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.costText->text, "300");
    EXPECT_TRUE(AdButtonShown());
    EXPECT_TRUE(Coins().coinsAtLevelViewRefs.view->IsShown()) << "the balance shows over the offer";
    EXPECT_EQ(Coins().coinsViewRefs.canvas->Parent(), Coins().coinsViewRefs.raisedLayer)
        << "the lobby counter draws above the offer";
}

TEST_F(GetMoreLivesTest, TheDumpShowsTheOfferWithItsLabelsAndTheirAlpha) {
    StartWith(500, 0);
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
    StartWith(500, 0);
    for (const char* expected : {"19:59", "19:58", "19:57"}) {
        ClockStep(1.0);
        EXPECT_EQ(Offer().timeLeftForNextLifeText->text, expected);
    }
    // The tick that brings the life: the level starts and the offer, with nothing left to do, closes.
    ClockStep(1197.0);
    EXPECT_EQ(Lives().livesCount, 1);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(ShadeShown());
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text.find('-'), std::string::npos);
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

// The hub's own request opens the offer whatever the lives, as the level failed view's restart will.
TEST_P(GetMoreLivesTimeLabelTest, ShowsFullAtTheCapElseTheMinutesAndSeconds) {
    const auto& c = GetParam();
    StoreReturningPlayer(500, c.lives, NowTicks() - int64_t{c.secondsGone} * kTicksPerSecond);
    StartGame(OfferData);
    Lives().ShowGetMoreLivesView();
    EXPECT_EQ(Offer().livesLeftCountText->text, std::to_string(c.lives));
    EXPECT_EQ(Offer().timeLeftForNextLifeText->text, c.timeLeft);
}

INSTANTIATE_TEST_SUITE_P(Labels, GetMoreLivesTimeLabelTest,
                         ::testing::Values(TimeLabelCase{"AtTheCap", 5, 0, "Full"},
                                           TimeLabelCase{"AboveTheCap", 6, 0, "Full"},
                                           TimeLabelCase{"TwoMinutesFiveLeft", 1, kInterval - 125, "02:05"},
                                           TimeLabelCase{"AWholeIntervalLeft", 1, 0, "30:00"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each way of answering the offer opened by a start without a life.
enum class Choice { Close, AdWatched, AdClosedEarly, AdFailedToDisplay, RewardAfterClose, Coins };

struct ChoiceCase {
    const char* name;
    int coins;
    Choice choice;
    int livesAfter;
    int coinsAfter;
    bool offerOpen;
    EnumLevelState state;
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
        session->Step();  // a level the lives allow starts on the next frame
    }
};

TEST_P(GetMoreLivesChoiceTest, PaysAndGrantsExactlyWhatWasBought) {
    const auto& c = GetParam();
    StartWith(c.coins, 0);
    ASSERT_TRUE(OfferOpen());
    Choose(c.choice);
    EXPECT_EQ(Lives().livesCount, c.livesAfter);
    EXPECT_EQ(Lives().livesVisible, c.livesAfter) << "the shown lives come at once";
    EXPECT_EQ(Coins().coins, c.coinsAfter);
    EXPECT_EQ(Coins().coinsVisible, c.coinsAfter);
    if (c.coinsAfter != c.coins) {
        EXPECT_EQ(Coins().lastItem, EnumCoinsItem::Lives);
        EXPECT_EQ(Coins().lastCoins, c.coins);
    }
    EXPECT_EQ(OfferOpen(), c.offerOpen);
    EXPECT_EQ(Levels().state, c.state);
    EXPECT_EQ(ShadeShown(), c.offerOpen) << "nothing is under the offer before a level runs";
    EXPECT_EQ(Lives().livesViewRefs.livesLeftText->text, std::to_string(c.livesAfter));
    ExpectSaved(c.coinsAfter, c.livesAfter);
    if (c.offerOpen) {
        StepReal(3.0f);
        EXPECT_TRUE(AdButtonShown()) << "the next ad loads while the offer waits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GetMoreLivesChoiceTest,
    ::testing::Values(
        ChoiceCase{"Close", 500, Choice::Close, 0, 500, false, EnumLevelState::None},
        ChoiceCase{"AdWatched", 500, Choice::AdWatched, kForAd, 500, false, EnumLevelState::Running},
        ChoiceCase{"AdClosedEarly", 500, Choice::AdClosedEarly, 0, 500, true, EnumLevelState::None},
        ChoiceCase{"AdFailedToDisplay", 500, Choice::AdFailedToDisplay, 0, 500, true, EnumLevelState::None},
        ChoiceCase{"RewardShortlyAfterTheClose", 500, Choice::RewardAfterClose, kForAd, 500, false,
                   EnumLevelState::Running},
        ChoiceCase{"CoinsExact", 300, Choice::Coins, kForCoins, 0, false, EnumLevelState::Running},
        ChoiceCase{"CoinsEnough", 1000, Choice::Coins, kForCoins, 700, false, EnumLevelState::Running},
        ChoiceCase{"CoinsOneShort", 299, Choice::Coins, 0, 299, false, EnumLevelState::Lobby}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GetMoreLivesTest, TooFewCoinsLeadToTheLobbyAndTheLevelComesBackASecondLater) {
    StartWith(299, 0);
    ClickCoins();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(ShadeShown());
    EXPECT_EQ(Coins().coins, 299) << "nothing is bought";
    Settle(1.1f);
    EXPECT_TRUE(OfferOpen()) << "back from the lobby still without a life";
    Coins().AddCoinsFromConsole(1);
    ClickCoins();
    session->Step();
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(ShadeShown());
}

TEST_F(GetMoreLivesTest, TheLastLifeLostOpensTheOfferAndTheNextLevelStartsOnceALifeIsBought) {
    StartWith(1000, 1);
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    ASSERT_EQ(Lives().livesCount, 0);
    EXPECT_FALSE(OfferOpen());
    Settle(1.1f);
    ASSERT_TRUE(OfferOpen()) << "the next level would start without a life";
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    ClickCoins();
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_FALSE(ShadeShown()) << "the start takes the shade off the board";
    EXPECT_EQ(Coins().coins, 1000 - kCost);
}

TEST_F(GetMoreLivesTest, CoinsStillInFlightToTheCounterDoNotPay) {
    StartWith(100, 0);
    Coins().AddCoins(kCost, false, EnumCoinsItem::LevelChest);
    ASSERT_EQ(Coins().coins, 100 + kCost);
    ClickCoins();
    EXPECT_EQ(Coins().coins, 100 + kCost) << "only the shown balance pays";
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
}

TEST_F(GetMoreLivesTest, TooFewCoinsInALevelSendItToTheLobbyAndContinueItASecondLater) {
    StartWith(100, 1);
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Tap(TappableItem());
    Settle(1.0f);
    Lives().ShowGetMoreLivesView();  // as the level failed view's restart will
    ClickCoins();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_FALSE(OfferOpen());
    Settle(0.8f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    Settle(0.3f);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Levels().isLevelContinued) << "the level left for the shop, not a new one";
    EXPECT_EQ(TrayGroups().size(), 1u);
    EXPECT_FALSE(ShadeShown());
}

TEST_F(GetMoreLivesTest, TheLivesCounterOpensTheOfferOnlyOutsideARunningLevel) {
    StartWith(500, 0);
    ClickClose();
    ASSERT_FALSE(OfferOpen());
    ClickLivesCounter();
    EXPECT_TRUE(OfferOpen());
    EXPECT_TRUE(ShadeShown());
    ClickAd();
    StepReal(4.0f);
    session->Step();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    ClickLivesCounter();
    EXPECT_FALSE(OfferOpen()) << "the counter belongs to the lobby";
    EXPECT_EQ(runtime.time.Scale(), 1.0f);
}

TEST_F(GetMoreLivesTest, WithUnlimitedLivesNoOfferOpensAndNothingIsGranted) {
    StartWith(500, 0, true);
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << "no life needed";
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(ShadeShown());
    EXPECT_FALSE(Lives().livesViewRefs.btn->interactable);
    Levels().SetLevelState(EnumLevelState::Lobby);
    ClickLivesCounter();
    EXPECT_FALSE(OfferOpen());
    Lives().OnChangeAmount.Raise(kForCoins);
    EXPECT_EQ(Lives().livesCount, 0) << "unlimited lives take no grant";
}

TEST_F(GetMoreLivesTest, UnlimitedLivesBoughtWhileTheOfferIsOpenCloseIt) {
    StartWith(500, 0);
    ASSERT_TRUE(OfferOpen());
    Lives().OnSetUnlimited.Raise();
    EXPECT_FALSE(OfferOpen());
    session->Step();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Coins().coins, 500);
}

TEST_F(GetMoreLivesTest, AnotherPlacementsAdPaysNoLives) {
    StartWith(500, 0);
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
    StartWith(500, 0);
    Network().SetEnding(Ending::StaysOnScreen);
    ClickAd();
    StepReal(0.5f);
    ASSERT_TRUE(Network().AdOnScreen());
    EXPECT_FALSE(AdButtonShown()) << "no second ad while this one shows";
    Lives().getMoreLivesViewRefs.getMoreBtnByPurchase.btn->Click();
    Lives().getMoreLivesViewRefs.closeBtn->Click();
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
    StartWith(500, 0, false, [](GameData& d) { d.ads.rewardedTriggers.at(0).cooldown = 30.0f; });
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

TEST_F(GetMoreLivesTest, TheLobbyCounterReturnsUnderTheOffers04SecondsAfterItCloses) {
    StartWith(500, 0);
    auto& refs = Coins().coinsViewRefs;
    auto* normal = session->Scene().FindObject("Canvas/TopBar");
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
}

// A relaunch at each moment of the offer: what was paid stays paid, nothing comes twice.
TEST_F(GetMoreLivesTest, ARelaunchWithTheOfferOpenChangesNothing) {
    StartWith(500, 0);
    session->Relaunch();
    Settle(1.0f);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Coins().coins, 500);
    EXPECT_TRUE(OfferOpen()) << "the start without a life opens it again";
}

TEST_F(GetMoreLivesTest, ARelaunchDuringItsAdGrantsNothing) {
    StartWith(500, 0);
    Network().SetEnding(Ending::StaysOnScreen);
    ClickAd();
    StepReal(0.5f);
    ASSERT_TRUE(Network().AdOnScreen());
    session->Relaunch();
    Settle(4.0f);
    EXPECT_EQ(Lives().livesCount, 0);
    EXPECT_EQ(Coins().coins, 500);
    EXPECT_TRUE(OfferOpen());
    ExpectSaved(500, 0);
}

TEST_F(GetMoreLivesTest, ARelaunchRightAfterBuyingKeepsWhatWasBoughtOnce) {
    StartWith(1000, 0);
    ClickCoins();
    session->Relaunch();
    Settle(1.0f);
    EXPECT_EQ(Lives().livesCount, kForCoins);
    EXPECT_EQ(Coins().coins, 700);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    ExpectSaved(700, kForCoins);
}

TEST_F(GetMoreLivesTest, ARelaunchRightAfterTheAdPaidKeepsTheLivesOnce) {
    StartWith(500, 0);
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
