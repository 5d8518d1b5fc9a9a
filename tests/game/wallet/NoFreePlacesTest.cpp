#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/clock/TimerFeature.h"
#include "game/frame/StoredDataJson.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/NoFreePlacesViewLogic.h"

#include <memory>

// Its own namespace: the test program is built from one unity file, where the other tests' cases and
// constants sit beside these.
namespace game::testing::no_free_places {
namespace {

using Ending = engine::LocalAdService::Ending;
using items::EnumItemState;
using items::ItemRefs;
using levels::EnumLevelState;
using wallet::NoFreePlacesViewLogic;

constexpr int kPrice = 100;           // tests/game/data/levels.json
constexpr float kPlacedDelay = 0.5f;  // noFreePlacesViewShowAtItemPlacedDelay there
constexpr float kStartDelay = 1.0f;   // noFreePlacesViewShowAtStartDelay there
constexpr float kFrame = 1.0f / 60.0f;

// The rule itself, on items as the tray would hold them: only Placed items count, whoever placed
// them, and a group of exactly three of one side is a match on its way (a group split between the
// player and the opponent never matches).
struct FreePlacesCase {
    const char* name;
    std::vector<int> placedGroups;
    size_t openedPlaces;
    bool freePlacesExist;
    std::vector<int> opponentGroups = {};  // placed by the opponent, after the player's
};

class FreePlacesRuleTest : public ::testing::TestWithParam<FreePlacesCase> {};

TEST_P(FreePlacesRuleTest, CountsTheTrayOfEverySide) {
    const FreePlacesCase& c = GetParam();
    std::vector<std::unique_ptr<ItemRefs>> owned;
    std::vector<ItemRefs*> items;
    const auto add = [&](int group, EnumItemState state) {
        owned.push_back(std::make_unique<ItemRefs>());
        owned.back()->groupId = group;
        owned.back()->state = state;
        // The player's own and the hint's items alike.
        owned.back()->usedByHint = owned.size() % 2 == 0;
        items.push_back(owned.back().get());
    };
    for (int group : c.placedGroups) {
        add(group, EnumItemState::Placed);
    }
    for (int group : c.opponentGroups) {
        add(group, EnumItemState::Placed);
        owned.back()->usedByOpponent = true;
        owned.back()->usedByHint = false;
    }
    // Items in the box, matched ones and a dragged one leave the tray as it is.
    for (int group : {0, 1, 2}) {
        add(group, EnumItemState::None);
        add(group, EnumItemState::Matched);
    }
    add(1, EnumItemState::Dragged);
    EXPECT_EQ(NoFreePlacesViewLogic::FreePlacesExist(items, c.openedPlaces), c.freePlacesExist);
}

INSTANTIATE_TEST_SUITE_P(Tray, FreePlacesRuleTest,
                         ::testing::Values(FreePlacesCase{"AnEmptyPlace", {0, 1, 2, 3, 4, 5}, 7, true},
                                           FreePlacesCase{"SevenSingles", {0, 1, 2, 3, 4, 5, 6}, 7, false},
                                           FreePlacesCase{"SixSinglesInSix", {0, 1, 2, 3, 4, 5}, 6, false},
                                           FreePlacesCase{"ThreeTwoTwo", {0, 0, 0, 1, 1, 2, 2}, 7, true},
                                           FreePlacesCase{"FourThree", {0, 0, 0, 0, 1, 1, 1}, 7, true},
                                           FreePlacesCase{"FourTwoOne", {0, 0, 0, 0, 1, 1, 2}, 7, false},
                                           FreePlacesCase{"SixOfOneGroup", {0, 0, 0, 0, 0, 0}, 6, false},
                                           FreePlacesCase{"ThreePairs", {0, 0, 1, 1, 2, 2}, 6, false},
                                           FreePlacesCase{"SplitTwoToOne", {0, 0, 1, 2, 3}, 6, false, {0}},
                                           FreePlacesCase{"OpponentsThree", {1, 2, 3}, 6, true, {0, 0, 0}},
                                           FreePlacesCase{"EachSideTwo", {0, 0, 1, 1}, 6, false, {1, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

// The tray-full offer on the real scene: taps fill the tray, clicks go through the pointer, ads come
// from the local network.
class NoFreePlacesTest : public AdsTest {
protected:
    // A returning player with full lives and `coins` coins, four levels done: the level is the second
    // cycled one, made here of eight groups of three.
    void StartLevel(int coins = 0, std::function<void(GameData&)> edit = {}) {
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":4,"coins":{},)"
                                R"("lives":{{"lastUseTicks":{},"livesCount":5,"unlimited":false}}}})",
                                coins, runtime.clock.LocalNow().ticks));
        StartGame([edit](GameData& d) {
            d.levels.cycledLevels[1].copiesCountList = {{3, 8}};
            if (edit) {
                edit(d);
            }
        });
        Settle(2.0f);
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
        subs.push_back(Levels().OnIsNoFreePlacesViewActiveSet.Subscribe([this] {
            if (Levels().IsNoFreePlacesViewActive()) {
                ++shows;
            }
        }));
    }
    // The extra place, opened by its rewarded ad; the next ad has loaded when it returns.
    void OpenExtraPlace() {
        Network().SetEnding(Ending::Watched);
        TapOpenPlace();
        session->StepSeconds(1.0f);
        ASSERT_TRUE(PlaceOpened());
        events.clear();
    }
    // One item of each group, tapped in order.
    void TapGroups(const std::vector<int>& groups) {
        for (int group : groups) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group << " is out of reach";
        }
    }
    // One single of each group until the tray is full.
    void FillTrayWithSingles() {
        std::vector<int> groups;
        for (int g = 0; g < static_cast<int>(Levels().OpenedPlaces().size()); ++g) {
            groups.push_back(g);
        }
        TapGroups(groups);
    }
    // Steps until the offer shows; the game seconds it took, or a negative number past the limit.
    double WaitForOffer(double limit = 5.0) {
        const double start = runtime.time.GameTime();
        const double realStart = RealTime();
        while (!Shown() && RealTime() - realStart < limit) {
            session->Step();
        }
        return Shown() ? runtime.time.GameTime() - start : -1.0;
    }
    // A finger on the button where it shows, through the pointer path.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        session->TapAt(rect->ScreenRect().Center());
    }
    // Past the no-thanks fade (the label's delay and the fade, in real time).
    void WaitForNoThanks() {
        StepReal(session->Data().stars.claimStarsRoulette.noThanksTextAppearDelay +
                 NoFreePlacesViewLogic::kNoThanksFadeSeconds + 2 * kFrame);
        ASSERT_TRUE(View().noThanksBtn->interactable);
    }

    bool Shown() { return Levels().IsNoFreePlacesViewActive(); }
    const levels::NoFreePlacesViewRefs& View() { return Levels().noFreePlacesView; }
    bool TimeHeld() { return runtime.time.Holders().count("noFreePlaces") > 0; }
    bool ShadeShown() { return Levels().refs.shade->IsShown(); }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(store.GetString("LocalData").value_or(""), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }

    // The offer is up as a player sees it.
    void ExpectOfferOpen() {
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(View().view->IsShown());
        EXPECT_TRUE(ShadeShown());
        EXPECT_TRUE(TimeHeld());
        EXPECT_EQ(runtime.time.Scale(), 0.0f);
        EXPECT_EQ(View().priceText->text, std::to_string(kPrice));
        EXPECT_TRUE(View().continueForCoinsBtn->interactable);
        EXPECT_TRUE(Coins().coinsAtLevelViewRefs.view->IsShown()) << "the coins show over the offer";
    }
    // The offer went away with its shade and gave the time back.
    void ExpectOfferClosed() {
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(View().view->IsShown());
        EXPECT_FALSE(ShadeShown());
        EXPECT_FALSE(TimeHeld());
        EXPECT_EQ(runtime.time.Scale(), 1.0f);
    }
    // The tray was cleared: every item it held lies in the box again, and the record says so.
    void ExpectTrayCleared(const std::vector<ItemRefs*>& tray) {
        EXPECT_EQ(Levels().state, EnumLevelState::Running);
        EXPECT_TRUE(Items().ItemsInTray().empty());
        EXPECT_TRUE(Levels().itemsGroupsIdsAtPlaces->empty());
        session->Step();  // the save is written at the end of the frame that asked for it
        EXPECT_TRUE(SavedRecord().itemsGroupsIdsAtPlaces->empty());
        for (ItemRefs* item : tray) {
            EXPECT_EQ(item->state, EnumItemState::None) << "Item" << item->itemId;
        }
        Settle(3.0f);
        for (ItemRefs* item : tray) {
            // On the floor between the walls, where a finger can reach it again.
            const glm::vec3 p = item->transform().Position();
            EXPECT_GT(p.y, -0.05f) << "Item" << item->itemId << " is under the floor";
            EXPECT_LT(p.y, 2.5f) << "Item" << item->itemId << " stays up on the tray";
            EXPECT_LT(std::abs(p.x), 3.1f) << "Item" << item->itemId;
            EXPECT_LT(std::abs(p.z), 4.1f) << "Item" << item->itemId;
            EXPECT_FALSE(item->body->IsKinematic());
        }
        EXPECT_EQ(shows, 1);
        ASSERT_NE(TapGroup(tray.front()->groupId), nullptr) << "play goes on";
        EXPECT_EQ(Items().ItemsInTray().size(), 1u);
    }

    int shows = 0;
};

// Taps that fill the tray: singles and pairs bring the offer, a last tap that makes three does not.
struct FillCase {
    const char* name;
    bool extraPlace;
    std::vector<int> taps;
    bool offer;
};

class NoFreePlacesShowTest : public NoFreePlacesTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(NoFreePlacesShowTest, TheOfferComesAfterThePlacementDelay) {
    const FillCase& c = GetParam();
    StartLevel();
    if (c.extraPlace) {
        OpenExtraPlace();
    }
    TapGroups(c.taps);
    EXPECT_FALSE(Shown()) << "not before the delay";
    if (!c.offer) {
        session->StepSeconds(3.0f);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(shows, 0);
        EXPECT_EQ(Levels().state, EnumLevelState::Running);
        EXPECT_FALSE(TimeHeld());
        return;
    }
    EXPECT_NEAR(WaitForOffer(), kPlacedDelay, 2 * kFrame);
    ExpectOfferOpen();
    EXPECT_FALSE(View().noThanksBtn->interactable);
    EXPECT_EQ(View().noThanksText->Alpha(), 0.0f);
    EXPECT_EQ(View().continueForAdBtn->interactable, Ads().AdReady(Type::Rewarded, Placement::NoMorePlaces));
    EXPECT_TRUE(View().continueForAdBtn->interactable) << "an ad has loaded";
    // The offer stays alone on screen as long as the player thinks.
    StepReal(5.0f);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Tray, NoFreePlacesShowTest,
    ::testing::Values(FillCase{"SixSinglesExtraPlaceClosed", false, {0, 1, 2, 3, 4, 5}, true},
                      FillCase{"SevenSinglesExtraPlaceOpen", true, {0, 1, 2, 3, 4, 5, 6}, true},
                      FillCase{"SixSinglesExtraPlaceOpen", true, {0, 1, 2, 3, 4, 5}, false},
                      FillCase{"ThreePairsExtraPlaceClosed", false, {0, 0, 1, 1, 2, 2}, true},
                      FillCase{"PairsThenATripleExtraPlaceClosed", false, {0, 0, 1, 1, 2, 0}, false},
                      FillCase{"PairsThenATripleExtraPlaceOpen", true, {0, 0, 1, 1, 2, 2, 0}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NoFreePlacesTest, NoThanksCannotBePressedUntilItsLabelHasFadedInWhileTheGameStandsStill) {
    StartLevel();
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    const double shownAt = RealTime();
    const double gameTime = runtime.time.GameTime();
    const double fadeEnd = session->Data().stars.claimStarsRoulette.noThanksTextAppearDelay +
                           NoFreePlacesViewLogic::kNoThanksFadeSeconds;
    const int lives = Lives().livesCount;
    float lastAlpha = 0.0f;
    bool sawHalfFaded = false;
    // Clicks all the way up to the end of the fade are not taken.
    while (RealTime() - shownAt < fadeEnd - 3 * kFrame) {
        Click(View().noThanksBtn);
        ASSERT_TRUE(Shown()) << "taken " << RealTime() - shownAt << " s after the show";
        EXPECT_FALSE(View().noThanksBtn->interactable);
        EXPECT_GE(View().noThanksText->Alpha(), lastAlpha);
        lastAlpha = View().noThanksText->Alpha();
        sawHalfFaded = sawHalfFaded || (lastAlpha > 0.3f && lastAlpha < 0.7f);
    }
    EXPECT_TRUE(sawHalfFaded) << "the label fades in rather than popping up";
    EXPECT_EQ(runtime.time.GameTime(), gameTime) << "the game stood still";
    EXPECT_EQ(Levels().state, EnumLevelState::Running);

    StepReal(4 * kFrame);
    EXPECT_TRUE(View().noThanksBtn->interactable);
    EXPECT_EQ(View().noThanksText->Alpha(), 1.0f);
    Click(View().noThanksBtn);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_EQ(Lives().livesCount, lives - 1) << "a failed level costs a life";
    ExpectOfferClosed();
    EXPECT_TRUE(Levels().itemPairsToGenerate->empty()) << "the failed level is not kept";
    EXPECT_EQ(Coins().coins, 0);

    // A tray lost full goes to the lobby, whose play button starts a fresh level; nothing of the lost
    // tray is left in the record to be found unfillable there.
    engine::LogCapture log;
    session->StepSeconds(0.5f);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Next Level");
    EXPECT_TRUE(Levels().itemsGroupsIdsAtPlaces->empty()) << "the lost tray is not kept";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "saved tray"))
        << "the lost tray was left in the record";
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_TRUE(Items().ItemsInTray().empty());
}

// Paying with coins: the price comes off both balances, or too few send the player to the lobby
// with the level kept and nothing charged.
struct CoinsCase {
    const char* name;
    int coins;
    bool continues;
};

class NoFreePlacesCoinsTest : public NoFreePlacesTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(NoFreePlacesCoinsTest, PaysOrGoesToTheLobby) {
    const CoinsCase& c = GetParam();
    StartLevel(c.coins);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    const std::vector<ItemRefs*> tray = Items().ItemsInTray();
    const int lives = Lives().livesCount;
    Click(View().continueForCoinsBtn);
    ExpectOfferClosed();
    EXPECT_EQ(Lives().livesCount, lives);
    if (c.continues) {
        EXPECT_EQ(Coins().coins, c.coins - kPrice);
        EXPECT_EQ(Coins().coinsVisible, c.coins - kPrice);
        EXPECT_EQ(Coins().lastItem, wallet::EnumCoinsItem::NoMorePlaces);
        ExpectTrayCleared(tray);
        EXPECT_EQ(SavedRecord().coins, c.coins - kPrice);
        return;
    }
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Coins().coins, c.coins) << "nothing is charged";
    EXPECT_NE(Coins().lastItem, wallet::EnumCoinsItem::NoMorePlaces);
    EXPECT_FALSE(Levels().itemPairsToGenerate->empty()) << "the level is kept for the lobby";
    EXPECT_EQ(Levels().itemsGroupsIdsAtPlaces->size(), tray.size());
    session->Step();
    EXPECT_EQ(SavedRecord().itemsGroupsIdsAtPlaces->size(), tray.size());
}

INSTANTIATE_TEST_SUITE_P(Wallet, NoFreePlacesCoinsTest,
                         ::testing::Values(CoinsCase{"ExactlyThePrice", kPrice, true},
                                           CoinsCase{"OneShort", kPrice - 1, false},
                                           CoinsCase{"None", 0, false},
                                           CoinsCase{"Enough", kPrice + 150, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NoFreePlacesTest, ALevelContinuedFromTheLobbyOnAFullTrayOffersAgainAfterTheStartDelay) {
    StartLevel(kPrice - 1);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    Click(View().continueForCoinsBtn);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    double runningAt = -1.0;
    subs.push_back(Levels().OnLevelStateSet.Subscribe([this, &runningAt] {
        if (Levels().state == EnumLevelState::Running) {
            runningAt = runtime.time.GameTime();
        }
    }));
    // Until the lobby's play button exists the level may come back by itself; else it is played here.
    session->StepSeconds(1.5f);
    if (Levels().state == EnumLevelState::Lobby) {
        Levels().ContinueClassic();
    }
    ASSERT_GE(runningAt, 0.0);
    EXPECT_EQ(Items().ItemsInTray().size(), 6u) << "the tray is rebuilt full";
    ASSERT_GT(WaitForOffer(), 0.0);
    EXPECT_NEAR(runtime.time.GameTime() - runningAt, kStartDelay, 2 * kFrame);
    EXPECT_EQ(shows, 2);
    ExpectOfferOpen();
}

TEST_F(NoFreePlacesTest, ATrayOfSevenClearedByAWatchedAdSettlesInTheBoxAndAFullTrayOffersAgain) {
    StartLevel(kPrice);
    OpenExtraPlace();
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    const std::vector<ItemRefs*> tray = Items().ItemsInTray();
    ASSERT_EQ(tray.size(), 7u);
    Network().SetEnding(Ending::Watched);
    Click(View().continueForAdBtn);
    EXPECT_TRUE(Shown()) << "open until the ad pays";
    while (Shown() && RealTime() < 60.0) {
        session->Step();
    }
    EXPECT_EQ(Count("watched"), 1);
    ExpectOfferClosed();
    EXPECT_EQ(Coins().coins, kPrice) << "the ad pays, not the coins";
    ExpectTrayCleared(tray);

    // No limit per level, the same price each time.
    TapGroups({1, 2, 3, 4, 5, 6});
    ASSERT_GT(WaitForOffer(), 0.0);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(View().priceText->text, std::to_string(kPrice));
    Click(View().continueForCoinsBtn);
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_TRUE(Items().ItemsInTray().empty());
}

// An ad that does not pay leaves the offer open and the other answers in reach.
struct UnpaidAdCase {
    const char* name;
    Ending ending;
};

class NoFreePlacesUnpaidAdTest : public NoFreePlacesTest,
                                 public ::testing::WithParamInterface<UnpaidAdCase> {};

TEST_P(NoFreePlacesUnpaidAdTest, TheOfferStaysOpen) {
    StartLevel(kPrice);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    Network().SetEnding(GetParam().ending);
    Click(View().continueForAdBtn);
    StepReal(4.0f);  // the ad, the wait for a late reward and the next load
    ExpectOfferOpen();
    EXPECT_EQ(Items().ItemsInTray().size(), 6u);
    EXPECT_EQ(Coins().coins, kPrice);
    EXPECT_TRUE(View().continueForAdBtn->interactable) << "the next ad has loaded";
    Click(View().continueForCoinsBtn);
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Ads, NoFreePlacesUnpaidAdTest,
                         ::testing::Values(UnpaidAdCase{"ClosedEarly", Ending::ClosedEarly},
                                           UnpaidAdCase{"FailedToDisplay", Ending::FailedToDisplay}),
                         [](const auto& test) { return std::string(test.param.name); });

// The network reports the reward after the close: within the wait it still pays this offer, later
// nothing. While the ad is up the other buttons take no click.
struct LateRewardCase {
    const char* name;
    float secondsAfterClose;
    bool paid;
};

class NoFreePlacesLateRewardTest : public NoFreePlacesTest,
                                   public ::testing::WithParamInterface<LateRewardCase> {};

TEST_P(NoFreePlacesLateRewardTest, PaysOnlyWithinTheWait) {
    const LateRewardCase& c = GetParam();
    StartLevel(kPrice);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    WaitForNoThanks();
    Network().SetEnding(Ending::StaysOnScreen);
    Click(View().continueForAdBtn);
    ASSERT_TRUE(Network().AdOnScreen());
    EXPECT_FALSE(View().continueForAdBtn->interactable);
    // Under the ad the offer's other answers wait for it. The ad covers the screen, so these clicks
    // come by path, as a script's would: the buttons themselves must refuse them.
    View().continueForCoinsBtn->Click();
    View().noThanksBtn->Click();
    session->StepFrames(2);
    EXPECT_EQ(Coins().coins, kPrice);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Shown());

    Network().CloseShownAd(false);
    StepReal(c.secondsAfterClose);
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    StepReal(3.0f);
    EXPECT_EQ(Shown(), !c.paid);
    EXPECT_EQ(Items().ItemsInTray().empty(), c.paid);
    EXPECT_EQ(Coins().coins, kPrice);
    EXPECT_EQ(shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Grace, NoFreePlacesLateRewardTest,
                         ::testing::Values(LateRewardCase{"WithinTheWait", 1.0f, true},
                                           LateRewardCase{"BeyondTheWait", 2.5f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NoFreePlacesTest, AnAdThatLoadsWhileTheOfferIsOpenMakesItsButtonInteractable) {
    Network().SetFill(false);
    StartLevel();
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    EXPECT_FALSE(View().continueForAdBtn->interactable);
    Click(View().continueForAdBtn);
    EXPECT_FALSE(Network().AdOnScreen());
    Network().SetFill(true);
    const double start = RealTime();
    while (!View().continueForAdBtn->interactable && RealTime() - start < 20.0) {
        session->Step();
    }
    ASSERT_TRUE(View().continueForAdBtn->interactable) << "the retried load landed";
    EXPECT_TRUE(Shown());
    Network().SetEnding(Ending::Watched);
    Click(View().continueForAdBtn);
    StepReal(4.0f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Items().ItemsInTray().empty());
}

TEST_F(NoFreePlacesTest, AnAdWhoseCooldownEndsWhileTheOfferIsOpenIsOfferedWithinASecond) {
    StartLevel(0, [](GameData& d) {
        for (auto& rule : d.ads.rewardedTriggers) {
            rule.cooldown = 60.0f;
        }
    });
    OpenExtraPlace();  // its ad starts the cooldown
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    ASSERT_TRUE(Ads().AdLoaded(Type::Rewarded));
    EXPECT_FALSE(View().continueForAdBtn->interactable) << "in the cooldown";
    // The cooldown ends on the wall clock; no load tells of it.
    events.clear();
    runtime.clock.AdvanceSeconds(61.0);
    const double start = RealTime();
    while (!View().continueForAdBtn->interactable && RealTime() - start < 3.0) {
        session->Step();
    }
    EXPECT_TRUE(View().continueForAdBtn->interactable);
    EXPECT_LE(RealTime() - start, 1.0 + kFrame);
    EXPECT_EQ(Count("loaded Rewarded"), 0);
}

TEST_F(NoFreePlacesTest, APendingOfferIsDroppedWhenTheClockRunsOutInItsDelay) {
    StartLevel(0, [](GameData& d) {
        d.levels.noFreePlacesViewShowAtItemPlacedDelay = 3.0f;
        d.timer.secondsPerItemPair = 1.0f;
    });
    auto& timer = Hub<clock::TimerFeature>();
    double finishedAt = -1.0;
    subs.push_back(timer.OnFinished.Subscribe([&] { finishedAt = runtime.time.GameTime(); }));
    TapGroups({0, 1, 2, 3, 4});
    while (timer.timerSecondsLeft > 1 && RealTime() < 60.0) {
        session->Step();
    }
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    TapGroups({5});
    const double fullAt = runtime.time.GameTime();
    session->StepSeconds(5.0f);
    ASSERT_GT(finishedAt, fullAt);
    ASSERT_LT(finishedAt, fullAt + 3.0) << "inside the delay";
    EXPECT_EQ(shows, 0) << "a failed level, or the time-is-up offer, takes the place of this one";
    EXPECT_FALSE(TimeHeld());
}

TEST_F(NoFreePlacesTest, ALevelStartedOverTheOfferClosesItAndPlays) {
    StartLevel();
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    // As the bot does when a level will not end.
    Levels().StartClassic();
    ExpectOfferClosed();
    Settle(2.0f);
    EXPECT_TRUE(Items().ItemsInTray().empty());
    ASSERT_NE(TapGroup(0), nullptr);
    EXPECT_EQ(Items().ItemsInTray().size(), 1u) << "the new level takes taps";
    EXPECT_EQ(shows, 1);
}

TEST_F(NoFreePlacesTest, TheDumpShowsTheOfferAndItsLabels) {
    StartLevel();
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    engine::JsonFieldWriter writer;
    session->Scenes().Describe(writer);
    const auto dump = writer.Result();
    EXPECT_TRUE(dump["level"]["isNoFreePlacesViewActive"].get<bool>());
    const auto& view = dump["noFreePlacesView"];
    EXPECT_TRUE(view["shown"].get<bool>());
    EXPECT_EQ(view["priceText"]["text"], std::to_string(kPrice));
    EXPECT_EQ(view["noThanksText"]["alpha"].get<double>(), 0.0);
    EXPECT_FALSE(view["noThanksBtn"]["interactable"].get<bool>());
    EXPECT_TRUE(view["continueForCoinsBtn"]["interactable"].get<bool>());
}

// Leaving the game: on the offer the level is lost with a life; right after paying it goes on. The
// next launch opens in the lobby, whose play button starts the next level or continues the kept one.
TEST_F(NoFreePlacesTest, QuittingOnTheOfferLosesTheLevelAndALife) {
    StartLevel(kPrice);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    const int lives = Lives().livesCount;
    const size_t items = Items().items.size();
    session->Relaunch();
    session->Step();
    EXPECT_EQ(Lives().livesCount, lives - 1);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Next Level")
        << "nothing to continue";
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued) << "a fresh level";
    EXPECT_EQ(Items().items.size(), items);
    EXPECT_TRUE(Items().ItemsInTray().empty());
    EXPECT_EQ(Lives().livesCount, lives - 1) << "the play button pays nothing";
    EXPECT_EQ(Coins().coins, kPrice);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(TimeHeld());
}

TEST_F(NoFreePlacesTest, QuittingRightAfterPayingKeepsTheLevelAndThePayment) {
    StartLevel(kPrice);
    FillTrayWithSingles();
    ASSERT_GT(WaitForOffer(), 0.0);
    const int lives = Lives().livesCount;
    const size_t items = Items().items.size();
    Click(View().continueForCoinsBtn);
    session->Relaunch();
    session->Step();
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Hub<lobby::LobbyFeature>().lobbyRefs.startLevelText->text, "Continue");
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Lives().livesCount, lives);
    EXPECT_EQ(Coins().coins, 0) << "paid once";
    EXPECT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Items().items.size(), items);
    EXPECT_TRUE(Items().ItemsInTray().empty());
    session->StepSeconds(3.0f);
    EXPECT_FALSE(Shown());
}

}  // namespace game::testing::no_free_places
