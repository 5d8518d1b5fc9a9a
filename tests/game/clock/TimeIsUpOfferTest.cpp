#include "game/ads/AdsTestFixture.h"

#include "engine/core/JsonFieldWriter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/View.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/clock/TimeIsUpViewLogic.h"
#include "game/clock/TimerFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using clock::TimerFeature;
using Ending = engine::LocalAdService::Ending;
using levels::EnumLevelState;
using wallet::EnumCoinsItem;

constexpr int kFromAd = 30;
constexpr int kFromPurchase = 20;
constexpr int kCost = 100;

// The real scene with the local ad network: the first test level has 9 items, so with 2 s per item
// pair its countdown is 9 s after a start delay of 1 s. The offer sells 30 s for an ad and 20 s for
// 100 coins (set here, whatever is authored).
class TimeIsUpOfferTest : public AdsTest {
protected:
    struct CoinChange {
        int delta;
        EnumCoinsItem item;
        bool operator==(const CoinChange&) const = default;
    };

    void StartOffer(std::function<void(GameData&)> edit = {}) {
        StartGame([edit](GameData& d) {
            d.timer.secondsPerItemPair = 2.0f;
            d.timer.delayBeforeStartTimer = 1.0f;
            d.timer.additionalTimeAmountFromAd = kFromAd;
            d.timer.additionalTimeAmountFromPurchase = kFromPurchase;
            d.timer.additionalTimeCost = kCost;
            if (edit) {
                edit(d);
            }
        });
        WatchCoins();
        livesAtStart = Lives().livesCount;
    }
    void WatchCoins() {
        subs.push_back(Coins().OnCoinsSet.Subscribe([this] {
            coinChanges.push_back({Coins().coins - Coins().lastCoins, Coins().lastItem});
        }));
    }
    void GiveCoins(int coins) {
        Coins().SetCoins(coins, EnumCoinsItem::Console);
        Coins().SetVisibleCoins(coins);
        coinChanges.clear();
    }

    TimerFeature& Timer() { return Hub<TimerFeature>(); }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    const clock::TimeIsUpViewRefs& Refs() { return Timer().timeIsUpViewRefs; }
    bool Shown(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
    bool OfferShown() { return Shown(Refs().view); }
    bool ShadeShown() { return Shown(Levels().refs.shade); }
    bool AdButtonShown() { return Shown(Refs().getMoreBtnByAd.btn); }
    bool CoinsCounterShown() { return Shown(Coins().coinsAtLevelViewRefs.view); }
    bool TimeHeldByOffer() { return runtime.time.Holders().count(clock::TimeIsUpViewLogic::kTimeHolder) > 0; }
    nlohmann::json StoredRecord() {
        return nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
    }

    // Runs the level's clock out; fails the test unless the offer opens within the time given.
    void RunOut(double maxSeconds = 15.0) {
        for (int i = 0; !Timer().isTimeIsUpViewActive; ++i) {
            ASSERT_LT(i, static_cast<int>(maxSeconds * 60.0)) << "the offer did not open";
            session->Step();
        }
    }
    // A press and release where the button shows on screen, through the UI's hit test, then the
    // view's real-time animations have passed.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        session->TapAt(rect->ScreenRect().Center());
    }
    // Frames until the offer closes (an ad on screen plays in real time); at most maxSeconds.
    void StepUntilClosed(double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && Timer().isTimeIsUpViewActive; ++i) {
            session->Step();
        }
    }
    void OpenAndLetTheViewSettle(double maxSeconds = 15.0) {
        RunOut(maxSeconds);
        StepReal(0.5f);  // the view's grow-in, in real time while game time stands still
    }
    void ClickClose() { Click(Refs().closeBtn); }
    void ClickAd() { Click(Refs().getMoreBtnByAd.btn); }
    void ClickPurchase() { Click(Refs().getMoreBtnByPurchase.btn); }

    void ExpectOfferOpen(const std::string& why) {
        EXPECT_TRUE(Timer().isTimeIsUpViewActive) << why;
        EXPECT_TRUE(OfferShown()) << why;
        EXPECT_TRUE(ShadeShown()) << why;
        EXPECT_TRUE(Timer().waitingForContinue) << why;
        EXPECT_TRUE(TimeHeldByOffer()) << why;
        EXPECT_EQ(runtime.time.Scale(), 0.0f) << why;
        EXPECT_TRUE(Items().catchDisabled) << why;
        EXPECT_TRUE(CoinsCounterShown()) << why;
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << why;
    }
    void ExpectOfferClosed(const std::string& why) {
        EXPECT_FALSE(Timer().isTimeIsUpViewActive) << why;
        EXPECT_FALSE(OfferShown()) << why;
        EXPECT_FALSE(TimeHeldByOffer()) << why;
        EXPECT_FALSE(Items().catchDisabled) << why;
    }

    int livesAtStart = 0;
    std::vector<CoinChange> coinChanges;
};

TEST_F(TimeIsUpOfferTest, TheClockRunningOutOpensTheOfferAtOnceWithTheGameStoppedAndTheWaitStored) {
    StartOffer();
    GiveCoins(150);
    RunOut();
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
    ExpectOfferOpen("at the run-out");
    EXPECT_TRUE(StoredRecord().at("waitingForContinue").get<bool>()) << "saved in the frame it opened";

    const auto& refs = Refs();
    EXPECT_EQ(refs.getMoreBtnByAd.rewardText->text, "+30<size=50>sec");
    EXPECT_EQ(refs.getMoreBtnByPurchase.rewardText->text, "+20<size=50>sec");
    EXPECT_EQ(refs.getMoreBtnByPurchase.costText->text, "100");
    // The kit's size tag draws the word smaller than the number.
    const auto lines =
        engine::RichText::Parse(refs.getMoreBtnByAd.rewardText->text,
                                refs.getMoreBtnByAd.rewardText->fontSize, glm::vec4(1.0f), true);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].text, "+30");
    EXPECT_EQ(lines[0][1].text, "sec");
    EXPECT_FLOAT_EQ(lines[0][1].size, 50.0f);
    EXPECT_GT(lines[0][0].size, lines[0][1].size);
    EXPECT_TRUE(AdButtonShown()) << "a rewarded ad is loaded";
    EXPECT_TRUE(refs.closeBtn->interactable);
    EXPECT_TRUE(refs.getMoreBtnByPurchase.btn->interactable);
    EXPECT_EQ(Coins().coinsAtLevelViewRefs.coinsAmountText->text, "150") << "the balance over the offer";

    // The board stands still and takes no tap: the shade and the offer are over it.
    const double gameTime = runtime.time.GameTime();
    const auto onAButton = [this](glm::vec2 point) {
        for (const engine::Button* b :
             {Refs().closeBtn, Refs().getMoreBtnByAd.btn, Refs().getMoreBtnByPurchase.btn}) {
            if (b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Contains(point)) {
                return true;
            }
        }
        return false;
    };
    auto* item = TappableItem([&](items::ItemRefs* i) {
        const auto point = session->ScreenPointOf(*i);
        return point && !onAButton(*point);
    });
    StepReal(3.0f);
    EXPECT_EQ(runtime.time.GameTime(), gameTime);
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
    ASSERT_NE(item, nullptr) << "an item clear of the offer's buttons";
    session->TapAt(*session->ScreenPointOf(*item));
    EXPECT_EQ(item->state, items::EnumItemState::None) << "a tap through the shade moves nothing";
    ExpectOfferOpen("three real seconds later");
    EXPECT_TRUE(coinChanges.empty());
    EXPECT_EQ(Lives().livesCount, livesAtStart);
}

// The dump shows the offer as drawn: flag, fields, buttons, labels with their alpha.
TEST_F(TimeIsUpOfferTest, TheDumpShowsTheOfferItsButtonsAndItsLabelsWithTheirAlpha) {
    StartOffer();
    OpenAndLetTheViewSettle();
    engine::JsonFieldWriter writer;
    session->Scenes().Describe(writer);
    const nlohmann::json dump = nlohmann::json::parse(writer.Result().dump());
    const nlohmann::json& timer = dump.at("hubs").at("timer");
    EXPECT_TRUE(timer.at("isTimeIsUpViewActive").get<bool>());
    EXPECT_TRUE(timer.at("waitingForContinue").get<bool>());
    EXPECT_EQ(timer.at("timerSecondsLeft"), 0);
    EXPECT_EQ(timer.at("additionalTimeBoughtTimes"), 0);
    const nlohmann::json& view = timer.at("timeIsUpView");
    EXPECT_TRUE(view.at("shown").get<bool>());
    EXPECT_FLOAT_EQ(view.at("alpha").get<float>(), 1.0f) << "grown in";
    EXPECT_TRUE(view.at("getMoreBtnByAd").at("active").get<bool>());
    EXPECT_TRUE(view.at("closeBtn").at("interactable").get<bool>());
    EXPECT_EQ(view.at("getMoreBtnByAdRewardText").at("text"), "+30<size=50>sec");
    EXPECT_FLOAT_EQ(view.at("getMoreBtnByPurchaseCostText").at("alpha").get<float>(), 1.0f);
    EXPECT_EQ(view.at("getMoreBtnByPurchaseCostText").at("text"), "100");
}

TEST_F(TimeIsUpOfferTest, CloseFailsTheLevelForOneLifeAndLeavesTheShadeToTheFailedView) {
    StartOffer();
    GiveCoins(150);
    OpenAndLetTheViewSettle();
    ClickClose();
    ExpectOfferClosed("closed");
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_FALSE(Timer().waitingForContinue);
    EXPECT_EQ(Lives().livesCount, livesAtStart - 1);
    EXPECT_TRUE(ShadeShown()) << "the failed level's view takes the shade over";
    EXPECT_TRUE(coinChanges.empty());
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 0);
    EXPECT_FALSE(StoredRecord().at("waitingForContinue").get<bool>());
    EXPECT_TRUE(Hub<levels::LevelFailedViewFeature>().isViewActive);
    EXPECT_EQ(runtime.time.Holders(),
              (std::set<std::string, std::less<>>{levels::LevelFailedViewFeature::kTimeHolder}))
        << "the failed level's view holds the game in the offer's stead";
    EXPECT_EQ(runtime.time.Scale(), 0.0f);
}

// However the level stops running under the offer, the offer closes and gives the game's time back.
TEST_F(TimeIsUpOfferTest, ALevelThatStopsRunningUnderTheOfferClosesIt) {
    StartOffer();
    OpenAndLetTheViewSettle();
    Levels().SetLevelState(EnumLevelState::Lobby);
    EXPECT_FALSE(Timer().isTimeIsUpViewActive);
    EXPECT_FALSE(Timer().timeIsUpViewRefs.view->IsShown());
    EXPECT_EQ(runtime.time.Holders().count("timeIsUp"), 0u) << "the offer's hold stayed in the lobby";
    EXPECT_FALSE(Items().catchDisabled);
}

// Each way to more time: the level goes on from its saved board with the seconds bought, after the
// start delay, with the shade gone and the board taking taps again.
struct BuyCase {
    const char* name;
    int coins;         // both balances
    int coinsVisible;  // the balance on screen (coins in flight are not in it)
    bool byAd;
    bool continues;
    int coinsAfter;
};

class TimeIsUpBuyTest : public TimeIsUpOfferTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(TimeIsUpBuyTest, EachChoicePaysAsShownOrSendsThePlayerToTheShop) {
    const BuyCase& c = GetParam();
    StartOffer();
    GiveCoins(c.coins);
    Coins().SetVisibleCoins(c.coinsVisible);
    const size_t items = Items().items.size();
    OpenAndLetTheViewSettle();
    if (c.byAd) {
        Network().SetEnding(Ending::Watched);
        ClickAd();
        EXPECT_TRUE(Timer().isTimeIsUpViewActive) << "open until the ad is watched";
        StepUntilClosed(10.0);
    } else {
        ClickPurchase();
    }
    ExpectOfferClosed(c.name);
    EXPECT_FALSE(ShadeShown()) << c.name;
    EXPECT_EQ(Coins().coins, c.coinsAfter) << c.name;
    EXPECT_EQ(Lives().livesCount, livesAtStart) << c.name;
    if (!c.continues) {
        EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << c.name;
        EXPECT_TRUE(Timer().waitingForContinue) << c.name << ": the level still waits";
        EXPECT_TRUE(StoredRecord().at("waitingForContinue").get<bool>()) << c.name;
        EXPECT_EQ(Timer().timerSecondsLeft, 0) << c.name;
        EXPECT_EQ(Timer().additionalTimeBoughtTimes, 0) << c.name;
        EXPECT_TRUE(coinChanges.empty()) << c.name << ": nothing charged";
        EXPECT_FALSE(CoinsCounterShown()) << c.name;
        return;
    }
    const int seconds = c.byAd ? kFromAd : kFromPurchase;
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << c.name;
    EXPECT_TRUE(Levels().isLevelContinued) << c.name;
    EXPECT_EQ(Items().items.size(), items) << c.name << ": the same board, rebuilt";
    EXPECT_FALSE(Timer().waitingForContinue) << c.name;
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 1) << c.name;
    EXPECT_EQ(Timer().timerSecondsLeft, seconds) << c.name;
    EXPECT_EQ(Timer().timerViewRefs.timerText->text, fmt::format("00:{}", seconds)) << c.name;
    EXPECT_FALSE(CoinsCounterShown()) << c.name;
    if (c.byAd) {
        EXPECT_TRUE(coinChanges.empty()) << c.name;
    } else {
        EXPECT_EQ(coinChanges, (std::vector<CoinChange>{{-kCost, EnumCoinsItem::AdditionalTime}})) << c.name;
        EXPECT_EQ(Coins().coinsVisible, c.coinsVisible - kCost) << c.name;
    }
    session->Step();
    const nlohmann::json saved = StoredRecord();
    EXPECT_FALSE(saved.at("waitingForContinue").get<bool>()) << c.name;
    EXPECT_EQ(saved.at("additionalTimeBoughtTimes"), 1) << c.name;
    EXPECT_EQ(saved.at("coins"), c.coinsAfter) << c.name;
    // Counting resumes a second after the start delay.
    session->StepSeconds(1.9f);
    EXPECT_EQ(Timer().timerSecondsLeft, seconds) << c.name;
    session->StepSeconds(0.2f);
    EXPECT_EQ(Timer().timerSecondsLeft, seconds - 1) << c.name;
    EXPECT_NE(TappableItem(), nullptr) << c.name << ": the board takes taps again";
}

INSTANTIATE_TEST_SUITE_P(Choices, TimeIsUpBuyTest,
                         ::testing::Values(BuyCase{"AdWatched", 40, 40, true, true, 40},
                                           BuyCase{"CoinsExact", kCost, kCost, false, true, 0},
                                           BuyCase{"CoinsEnough", 150, 150, false, true, 50},
                                           BuyCase{"CoinsOneShort", kCost - 1, kCost - 1, false, false,
                                                   kCost - 1},
                                           BuyCase{"CoinsStillFlying", 150, kCost - 1, false, false, 150},
                                           BuyCase{"NoCoins", 0, 0, false, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// An ad that pays nothing leaves the offer open with its buttons working; a reward that comes
// shortly after its ad closed still pays that ad.
struct AdEndingCase {
    const char* name;
    Ending ending;
    bool lateReward;  // the ad stays on screen; closed unrewarded, then the network pays
    bool continues;
};

class TimeIsUpAdTest : public TimeIsUpOfferTest, public ::testing::WithParamInterface<AdEndingCase> {};

TEST_P(TimeIsUpAdTest, OnlyAWatchedAdOfThisOfferBuysTime) {
    const AdEndingCase& c = GetParam();
    StartOffer();
    GiveCoins(150);
    OpenAndLetTheViewSettle();
    Network().SetEnding(c.ending);
    ClickAd();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show"})) << c.name;
    EXPECT_FALSE(AdButtonShown()) << c.name << ": no second ad while one is on screen";
    if (c.lateReward) {
        // While the ad is up the offer's other buttons take no click.
        ClickPurchase();
        ClickClose();
        EXPECT_TRUE(coinChanges.empty()) << c.name;
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << c.name;
        Network().CloseShownAd(false);
        StepReal(0.3f);
        Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    }
    StepUntilClosed(4.0);
    if (c.continues) {
        ExpectOfferClosed(c.name);
        EXPECT_EQ(Timer().timerSecondsLeft, kFromAd) << c.name;
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << c.name;
        EXPECT_FALSE(ShadeShown()) << c.name;
        return;
    }
    ExpectOfferOpen(c.name);
    EXPECT_EQ(Timer().timerSecondsLeft, 0) << c.name;
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 0) << c.name;
    EXPECT_TRUE(AdButtonShown()) << c.name << ": looked at again when the ad ended";
    EXPECT_TRUE(coinChanges.empty()) << c.name;
    // The other choices still work: coins buy the seconds.
    ClickPurchase();
    ExpectOfferClosed(c.name);
    EXPECT_EQ(Timer().timerSecondsLeft, kFromPurchase) << c.name;
    EXPECT_EQ(Coins().coins, 50) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TimeIsUpAdTest,
    ::testing::Values(AdEndingCase{"ClosedEarly", Ending::ClosedEarly, false, false},
                      AdEndingCase{"FailedToDisplay", Ending::FailedToDisplay, false, false},
                      AdEndingCase{"RewardAfterTheClose", Ending::StaysOnScreen, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A rewarded ad watched for another placement adds no time, also after this offer's ad was closed
// early.
TEST_F(TimeIsUpOfferTest, AnotherPlacementsWatchedAdAddsNoTime) {
    StartOffer();
    OpenAndLetTheViewSettle();
    Network().SetEnding(Ending::ClosedEarly);
    ClickAd();
    StepReal(4.0f);
    Network().SetEnding(Ending::Watched);
    Ads().TryShowAd(ads::EnumAdType::Rewarded, ads::EnumAdPlacementType::Lives);
    StepReal(4.0f);
    EXPECT_EQ(Count("watched"), 1);
    ExpectOfferOpen("after the lives ad");
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
}

// No event tells of a cooldown's end or of an ad loaded elsewhere: the offer looks again each real
// second, on every load and after every ad.
TEST_F(TimeIsUpOfferTest, TheAdButtonShowsExactlyWhileARewardedAdCanBeShown) {
    StartOffer([](GameData& d) { d.ads.rewardedTriggers.at(0).cooldown = 60.0f; });
    Network().SetFill(false);
    // Spend the loaded ad elsewhere; no other loads.
    Ads().TryShowAd(ads::EnumAdType::Rewarded, ads::EnumAdPlacementType::Hints);
    StepReal(4.0f);
    OpenAndLetTheViewSettle();
    EXPECT_FALSE(AdButtonShown()) << "nothing loaded";
    Network().SetFill(true);
    // The adapter retries after its delay; the load shows the button unless the cooldown holds it.
    runtime.clock.AdvanceSeconds(30.0);
    StepReal(12.0f);
    EXPECT_TRUE(Ads().AdLoaded(ads::EnumAdType::Rewarded));
    EXPECT_FALSE(AdButtonShown()) << "loaded, but the cooldown of the last ad holds it";
    runtime.clock.AdvanceSeconds(31.0);
    StepReal(1.1f);
    EXPECT_TRUE(AdButtonShown()) << "within a real second of the cooldown's end";
    ExpectOfferOpen("all along");
}

TEST_F(TimeIsUpOfferTest, ASecondTimeOutCostsTheSameAndCountsTwoUntilAFreshLevel) {
    StartOffer();
    GiveCoins(250);
    OpenAndLetTheViewSettle();
    ClickPurchase();
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 1);
    OpenAndLetTheViewSettle(kFromPurchase + 3.0);
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
    EXPECT_EQ(Refs().getMoreBtnByPurchase.costText->text, "100");
    ClickPurchase();
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 2);
    EXPECT_EQ(Coins().coins, 50);
    EXPECT_EQ(coinChanges, (std::vector<CoinChange>{{-kCost, EnumCoinsItem::AdditionalTime},
                                                    {-kCost, EnumCoinsItem::AdditionalTime}}));
    // A third time out, now closed: the level fails; the fresh level of the failed view's restart
    // counts from 0.
    OpenAndLetTheViewSettle(kFromPurchase + 3.0);
    ClickClose();
    ASSERT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 2) << "kept for the level's end";
    TapUi("Canvas/LevelFailedView/RestartBtn");
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_EQ(Timer().additionalTimeBoughtTimes, 0);
    EXPECT_FALSE(ShadeShown()) << "the next level is played without the shade";
    EXPECT_EQ(Lives().livesCount, livesAtStart - 1);
}

// An item tapped just before the clock runs out is still on its way to the tray: the offer stops it
// where it is, and the level it continues has every item.
TEST_F(TimeIsUpOfferTest, TheClockRunningOutWhileAnItemFliesToTheTrayThenCloseOrBuy) {
    for (const bool buy : {false, true}) {
        store.DeleteKey("LocalData");  // each case starts as a first launch
        StartOffer();
        GiveCoins(150);
        for (int i = 0; i < 20 * 60 && Timer().timerSecondsLeft > 1; ++i) {
            session->Step();
        }
        session->StepSeconds(0.9f);
        auto* item = TappableItem();
        ASSERT_NE(item, nullptr);
        const int group = item->groupId;
        session->TapAt(*session->ScreenPointOf(*item));
        RunOut(1.0);
        EXPECT_NE(item->state, items::EnumItemState::None) << "taken before the run-out";
        StepReal(0.5f);
        const size_t items = Items().items.size();
        if (buy) {
            ClickPurchase();
            EXPECT_EQ(Levels().state, EnumLevelState::Running);
            EXPECT_EQ(Items().items.size(), items);
            Settle(2.0f);
            const auto tray = TrayGroups();
            EXPECT_NE(std::find(tray.begin(), tray.end(), group), tray.end())
                << "the tapped item is in the tray";
            EXPECT_EQ(Timer().timerSecondsLeft, kFromPurchase - 1);
        } else {
            ClickClose();
            EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
            EXPECT_EQ(Lives().livesCount, livesAtStart - 1);
        }
        ExpectOfferClosed(buy ? "bought" : "closed");
        subs.clear();
        coinChanges.clear();
        session.reset();
    }
}

// Quitting on the offer, killed in the frame it opened, or quitting in the lobby after the shop
// trip: the next launch loses the waiting level and one life, with no free continuation; the coins
// stay, and the next level has its full time with the game running.
TEST_F(TimeIsUpOfferTest, ARelaunchWhileTheLevelWaitsLosesTheLevelAndOneLife) {
    enum class Leave { Quit, Killed, QuitAfterTheShopTrip };
    const std::pair<Leave, const char*> cases[] = {
        {Leave::Quit, "quit on the offer"},
        {Leave::Killed, "killed as it opened"},
        {Leave::QuitAfterTheShopTrip, "quit in the lobby after the shop trip"},
    };
    for (const auto& [leave, how] : cases) {
        store.DeleteKey("LocalData");  // each case starts as a first launch
        StartOffer();
        const int coins = leave == Leave::QuitAfterTheShopTrip ? 50 : 150;
        GiveCoins(coins);
        const int lives = Lives().livesCount;
        if (leave == Leave::Killed) {
            RunOut();
            const std::string onDisk = store.GetString("LocalData").value();
            subs.clear();
            session.reset();
            store.SetString("LocalData", onDisk);
            Build();
        } else {
            OpenAndLetTheViewSettle();
            if (leave == Leave::QuitAfterTheShopTrip) {
                ClickPurchase();
                ASSERT_EQ(Levels().state, EnumLevelState::Lobby) << how;
            }
            subs.clear();
            session->Relaunch();
        }
        int livesPaid = 0;
        auto watch = Lives().OnPayLife.Subscribe([&] { ++livesPaid; });
        session->Step();
        EXPECT_EQ(livesPaid, 1) << how;
        EXPECT_EQ(Lives().livesCount, lives - 1) << how;
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << how;
        EXPECT_FALSE(Levels().isLevelContinued) << how;
        EXPECT_FALSE(Timer().waitingForContinue) << how;
        EXPECT_EQ(Timer().timerSecondsLeft, Timer().timerSecondsAtStart) << how;
        ExpectOfferClosed(how);
        EXPECT_TRUE(runtime.time.Holders().empty()) << how << ": the closed scene held nothing over";
        EXPECT_EQ(Coins().coins, coins) << how;
        watch = {};
        session.reset();
    }
}

// Too few coins: the lobby (its shop), the level still waiting; resumed, its countdown starts at 0
// and the offer opens again after the start delay, instead of the level going on for free.
TEST_F(TimeIsUpOfferTest, AfterTheShopTripTheResumedLevelOpensTheOfferAgain) {
    StartOffer();
    GiveCoins(50);
    const size_t items = Items().items.size();
    OpenAndLetTheViewSettle();
    ClickPurchase();
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    // Back from the shop page to the main menu, whose play button resumes the level.
    TapUi("Canvas/Lobby/BottomMenu/MainMenuBtn");
    session->StepSeconds(1.5f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing comes back by itself";
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Continue");
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Items().items.size(), items);
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
    EXPECT_FALSE(Timer().isTimeIsUpViewActive) << "not before the start delay";
    RunOut(1.2);
    ExpectOfferOpen("reopened");
    EXPECT_EQ(Coins().coins, 50);
    EXPECT_EQ(Lives().livesCount, livesAtStart);
    // Coins bought meanwhile now pay.
    GiveCoins(150);
    StepReal(0.5f);
    ClickPurchase();
    EXPECT_EQ(Coins().coins, 50);
    EXPECT_EQ(Timer().timerSecondsLeft, kFromPurchase);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
}

}  // namespace
}  // namespace game::testing
