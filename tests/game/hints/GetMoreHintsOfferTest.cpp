/*
 * Drives the offer that appears when the player clicks the hint button with no hint left, through
 * its ways out: the close button, a rewarded ad, a purchase for coins, and the level ending
 * beneath it. The tests start a level with chosen game data, open the offer, press its buttons and
 * step the session, then read the hubs and views. While open, the offer disables catching on the
 * board, and in a classic level it also holds the game's time under the name getMoreHints. A
 * tourney keeps running behind it.
 */
#include "game/hints/HintsTestFixture.h"

#include "engine/core/JsonFieldWriter.h"
#include "engine/core/SceneStack.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <set>
#include <string>

namespace game::testing {

using Ending = engine::LocalAdService::Ending;

// The offer opened the way a player meets it: no hint left, and a click on the hint button.
class GetMoreHintsOfferTest : public HintsTest {
protected:
    // The caller's edit runs after the hint amount is set to 0, so it can change other data or
    // override that amount. A failed ASSERT here leaves only this helper, not the calling test.
    void OpenOffer(std::function<void(GameData&)> edit = {}) {
        StartLevel([edit](GameData& data) {
            data.hints.hintsAmountAtGameStart = 0;
            if (edit) {
                edit(data);
            }
        });
        ASSERT_TRUE(HintBtn().interactable);
        ClickHint();
        ASSERT_TRUE(Hints().isGetMoreHintsViewActive);
        // Drops what was recorded while opening, so later entries come from the test's own steps.
        events.clear();
    }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    bool CoinsCounterShown() { return Coins().coinsAtLevelViewRefs.view->gameObject().ActiveSelf(); }
    bool TimerPaused() { return Hub<clock::TimerFeature>()._paused; }
    // Covers everything the offer touches: its flag, view and shade, the board's catching, the
    // time hold, the level timer and the coins counter. Several callers step a frame first, as
    // they check the flag alone straight after the close.
    void ExpectClosed() {
        EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
        EXPECT_FALSE(OfferShown());
        EXPECT_FALSE(Offer().shade->gameObject().ActiveSelf());
        EXPECT_FALSE(Items().catchDisabled);
        EXPECT_FALSE(TimeHeldBy("getMoreHints"));
        EXPECT_FALSE(TimerPaused());
        EXPECT_FALSE(CoinsCounterShown());
    }
};

TEST_F(GetMoreHintsOfferTest, WithNoHintAClickOpensTheOfferOverItsShadeAndHoldsAClassicLevel) {
    OpenOffer();
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(Offer().shade->gameObject().ActiveSelf());
    EXPECT_TRUE(Items().catchDisabled);
    EXPECT_TRUE(TimeHeldBy("getMoreHints"));
    EXPECT_TRUE(TimerPaused());
    EXPECT_TRUE(CoinsCounterShown());
    // These labels match the amounts granted in the tests below: 1 hint for an ad, 3 for 200
    // coins.
    EXPECT_EQ(Offer().getMoreBtnByAd.rewardText->text, "+1");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.rewardText->text, "+3");
    EXPECT_EQ(Offer().getMoreBtnByPurchase.costText->text, "200");
    EXPECT_TRUE(Offer().getMoreBtnByAd.btn->gameObject().ActiveSelf()) << "a rewarded ad is loaded";
    // A tap on the board under the offer places nothing.
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    Tap(item);
    EXPECT_EQ(item->state, State::None);
}

TEST_F(GetMoreHintsOfferTest, WithoutALoadedAdTheAdButtonIsHidden) {
    // Set before the offer opens, since the button's visibility is read right after opening.
    Network().SetFill(false);
    OpenOffer();
    EXPECT_FALSE(Offer().getMoreBtnByAd.btn->gameObject().ActiveSelf());
}

TEST_F(GetMoreHintsOfferTest, TheOfferOpensEvenDuringTheCooldown) {
    StartLevel([](GameData& data) { data.hints.hintsAmountAtGameStart = 1; });
    ClickHint();
    ASSERT_EQ(Hints().hintsCount, 0);
    // The first click spent the only hint and started the cooldown; at 0.5 of its 1 second the
    // next click must still open the offer.
    Settle(0.5f);  // the cooldown of one second still runs
    ClickHint();
    EXPECT_TRUE(Hints().isGetMoreHintsViewActive);
}

TEST_F(GetMoreHintsOfferTest, HintsOwnedButNoneShownMakeTheClickDoNothing) {
    StartLevel();
    // Owned and shown hints are separate counts: 3 are owned and 0 shown, so the click neither
    // spends a hint nor opens the offer.
    Hints().SetVisibleHintsCount(0);
    ClickHint();
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    EXPECT_EQ(Hints().hintsCount, 3);
}

TEST_F(GetMoreHintsOfferTest, TheCloseButtonClosesAndASecondCloseReleasesNoOtherHold) {
    OpenOffer();
    // A second holder, to show that closing gives up the offer's own hold and leaves others in
    // place.
    runtime.time.Hold("pause");
    Press(*Offer().closeBtn);
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    EXPECT_FALSE(TimeHeldBy("getMoreHints"));
    EXPECT_TRUE(TimeHeldBy("pause"));
    // Closing an offer that is already closed must change nothing, so the pause hold survives this
    // too.
    Hints().SetGetMoreHintsViewActive(false);
    EXPECT_TRUE(TimeHeldBy("pause"));
    runtime.time.Release("pause");
    session->Step();
    ExpectClosed();
}

// A level that ends under the offer (a tourney's board runs on behind it) closes the offer, which
// leaves the game's time to the failed level's view.
TEST_F(GetMoreHintsOfferTest, TheOfferClosesWhenTheLevelStopsRunning) {
    OpenOffer();
    Levels().SetLevelState(levels::EnumLevelState::LevelFailed);
    // Read before any Step: the state change itself closes the offer, without waiting for a frame.
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    session->Step();
    ExpectClosed();
    // Compares the whole set, so a leftover getMoreHints hold would fail here as well as a missing
    // one of the failed view.
    EXPECT_EQ(runtime.time.Holders(),
              (std::set<std::string, std::less<>>{levels::LevelFailedViewFeature::kTimeHolder}));
}

TEST_F(GetMoreHintsOfferTest, AWatchedAdGivesTheAdsHintsAndCloses) {
    OpenOffer();
    Network().SetEnding(Ending::Watched);
    Press(*Offer().getMoreBtnByAd.btn);
    // Frames for the ad to finish and its reward to arrive; the count then goes from 0 to 1.
    session->StepFrames(3);
    EXPECT_EQ(Hints().hintsCount, 1);
    EXPECT_EQ(Hints().visibleHintsCount, 1);
    session->Step();
    ExpectClosed();
}

// An ad of the offer that ends without its reward leaves the offer open and grants nothing.
struct UnrewardedCase {
    const char* name;
    Ending ending;
};

class GetMoreHintsUnrewardedTest : public GetMoreHintsOfferTest,
                                   public ::testing::WithParamInterface<UnrewardedCase> {};

TEST_P(GetMoreHintsUnrewardedTest, TheOfferStaysOpenAndGrantsNothing) {
    OpenOffer();
    Network().SetEnding(GetParam().ending);
    Press(*Offer().getMoreBtnByAd.btn);
    session->StepSeconds(3.0f);
    // Three seconds leave room for a late reward, so 0 here means none came.
    EXPECT_EQ(Hints().hintsCount, 0);
    EXPECT_TRUE(Hints().isGetMoreHintsViewActive);
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(TimeHeldBy("getMoreHints"));
}

INSTANTIATE_TEST_SUITE_P(Endings, GetMoreHintsUnrewardedTest,
                         ::testing::Values(UnrewardedCase{"ClosedEarly", Ending::ClosedEarly},
                                           UnrewardedCase{"FailedToDisplay", Ending::FailedToDisplay}),
                         [](const auto& test) { return std::string(test.param.name); });

// If the offer's reward request outlived its ad, the next watched ad, shown for the extra place,
// would pay out hints as well.
TEST_F(GetMoreHintsOfferTest, AnotherOffersWatchedAdGrantsNoHintsAfterThisOffersAdClosedEarly) {
    OpenOffer();
    Network().SetEnding(Ending::ClosedEarly);
    Press(*Offer().getMoreBtnByAd.btn);
    session->StepSeconds(3.0f);
    Press(*Offer().closeBtn);
    ASSERT_FALSE(Hints().isGetMoreHintsViewActive);
    Settle(3.0f);  // rewarded ads have no cooldown; a longer wait would run the level clock out
    Network().SetEnding(Ending::Watched);
    TapOpenPlace();
    session->StepFrames(3);
    // Proves that the second ad did give its reward; without it, 0 hints would show nothing.
    ASSERT_TRUE(PlaceOpened()) << "the extra place's ad was watched";
    EXPECT_EQ(Hints().hintsCount, 0);
}

TEST_F(GetMoreHintsOfferTest, BuyingForCoinsPaysTheCostAndGivesThePurchasesHints) {
    OpenOffer();
    // The player has exactly the cost: 200 - 200 leaves 0 coins, and 0 + 3 gives 3 hints.
    ASSERT_EQ(Coins().coinsVisible, 200);
    Press(*Offer().getMoreBtnByPurchase.btn);
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_EQ(Coins().lastItem, wallet::EnumCoinsItem::Hints);
    EXPECT_EQ(Hints().hintsCount, 3);
    EXPECT_EQ(Hints().visibleHintsCount, 3);
    ExpectClosed();
}

TEST_F(GetMoreHintsOfferTest, ShortOfCoinsAClassicLevelGoesToTheLobby) {
    // 50 short of the cost of 200. The classic level is left, with the coins untouched and the
    // offer's time hold released.
    OpenOffer([](GameData& data) { data.coins.coinsAtStart = 150; });
    Press(*Offer().getMoreBtnByPurchase.btn);
    EXPECT_EQ(Levels().prevState, levels::EnumLevelState::Running);
    EXPECT_EQ(Coins().coins, 150);
    EXPECT_EQ(Hints().hintsCount, 0);
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    EXPECT_FALSE(TimeHeldBy("getMoreHints"));
}

TEST_F(GetMoreHintsOfferTest, InATourneyTheGameRunsBehindTheOfferAndShortOfCoinsNothingHappens) {
    // The same 150 coins as in the classic case, but here the failed purchase leaves the offer
    // open and the tourney running.
    StartLevel([](GameData& data) {
        data.hints.hintsAmountAtGameStart = 0;
        data.coins.coinsAtStart = 150;
    });
    Levels().StartTourney();
    Settle(2.0f);
    ClickHint();
    ASSERT_TRUE(Hints().isGetMoreHintsViewActive);
    // No holder at all is allowed here, whereas the board's catching is still disabled as in a
    // classic level.
    EXPECT_FALSE(runtime.time.IsHeld()) << "the opponent goes on";
    EXPECT_TRUE(Items().catchDisabled);
    Press(*Offer().getMoreBtnByPurchase.btn);
    EXPECT_TRUE(Hints().isGetMoreHintsViewActive);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    EXPECT_EQ(Coins().coins, 150);
    Press(*Offer().closeBtn);
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    EXPECT_FALSE(Items().catchDisabled);
}

TEST_F(GetMoreHintsOfferTest, ARewardThatArrivesAfterTheLevelStoppedGrantsNothing) {
    OpenOffer();
    // Keeps the ad up until CloseShownAd, so the test can end the level between the ad's start and
    // its reward.
    Network().SetEnding(Ending::StaysOnScreen);
    Press(*Offer().getMoreBtnByAd.btn);
    session->StepFrames(3);
    ASSERT_TRUE(Network().AdOnScreen());
    // The offer's close waits for its ad; the level ending under it does not.
    Press(*Offer().closeBtn);
    // Still open, because the close button is refused while the offer's own ad is on screen.
    EXPECT_TRUE(Hints().isGetMoreHintsViewActive);
    Levels().SetLevelState(levels::EnumLevelState::LevelFailed);
    EXPECT_FALSE(Hints().isGetMoreHintsViewActive);
    // The reward comes after the offer has gone: it must neither add hints nor bring the time hold
    // back.
    Network().CloseShownAd(true);
    session->StepFrames(3);
    EXPECT_EQ(Hints().hintsCount, 0);
    EXPECT_FALSE(TimeHeldBy("getMoreHints"));
}

TEST_F(GetMoreHintsOfferTest, TheDumpShowsTheHubTheCooldownAndTheOffer) {
    OpenOffer();
    engine::JsonFieldWriter writer;
    session->Scenes().Describe(writer);
    const auto& hints = writer.Result()["hubs"]["hints"];
    for (const char* field : {"lastHintsCount", "hintsCount", "visibleHintsCount", "isGetMoreHintsViewActive",
                              "hintsUsedAtLevel", "hintShakeDelay", "cooldown", "getMoreHintsView"}) {
        // Names the missing field on failure and goes on to the next one.
        EXPECT_TRUE(hints.contains(field)) << field;
    }
    // get<bool> throws on another JSON type, so these lines check that the fields are real
    // booleans as well as true.
    EXPECT_TRUE(hints["isGetMoreHintsViewActive"].get<bool>());
    EXPECT_TRUE(hints["getMoreHintsView"]["holdsTime"].get<bool>());
}

}  // namespace game::testing
