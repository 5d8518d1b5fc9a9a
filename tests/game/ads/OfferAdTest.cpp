/*
 * Checks that an offer hears only about the ad it asked for, although all offers share one ads
 * hub. Each test requests through one offer, lets the local network end or reward the ad, steps
 * real time past the wait for a late reward, and then compares both offers' counts.
 */
#include "game/ads/AdsTestFixture.h"
#include "game/ads/OfferAd.h"

#include <memory>

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;

// Two offers side by side on the real scene's ads hub, each counting what its own ad gave it.
class OfferAdTest : public AdsTest {
protected:
    struct Offer {
        std::unique_ptr<ads::OfferAd> ad;
        int rewarded = 0;
        int ended = 0;
        std::vector<engine::Subscription> subs;
    };

    void SetUp() override {
        // The game has to start first: the offers are built on its hub, and Ready needs the
        // rewarded ad that loads while it settles.
        StartGame();
        Watch(time, ads::EnumAdPlacementType::Time);
        Watch(lives, ads::EnumAdPlacementType::Lives);
        ASSERT_TRUE(time.ad->Ready());
    }
    void Watch(Offer& offer, ads::EnumAdPlacementType placement) {
        offer.ad = std::make_unique<ads::OfferAd>(Ads(), placement);
        // The handlers hold the offer by reference, so it must stay at its address while
        // subscribed; as fixture members, both do.
        offer.subs.push_back(offer.ad->OnRewarded.Subscribe([&offer] { ++offer.rewarded; }));
        offer.subs.push_back(offer.ad->OnEnded.Subscribe([&offer] { ++offer.ended; }));
    }

    Offer time;
    Offer lives;
};

// Exactly one of the two counts is 1 in each case: an ad either pays its offer or ends without
// paying.
struct EndingCase {
    const char* name;
    Ending ending;
    int rewarded;
    int ended;
};

class OfferAdEndingTest : public OfferAdTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(OfferAdEndingTest, OnlyTheAskingOfferHearsHowItsAdEnded) {
    const EndingCase& c = GetParam();
    Network().SetEnding(c.ending);
    ASSERT_TRUE(time.ad->Request());
    EXPECT_TRUE(time.ad->Waiting());
    EXPECT_FALSE(time.ad->Request()) << "one ad at a time per offer";
    StepReal(4.0f);  // the countdown, and the wait for a late reward
    EXPECT_EQ(time.rewarded, c.rewarded);
    EXPECT_EQ(time.ended, c.ended);
    EXPECT_FALSE(time.ad->Waiting());
    EXPECT_EQ(lives.rewarded + lives.ended, 0) << "another offer's ad pays nothing here";
}

INSTANTIATE_TEST_SUITE_P(Endings, OfferAdEndingTest,
                         ::testing::Values(EndingCase{"Watched", Ending::Watched, 1, 0},
                                           EndingCase{"ClosedEarly", Ending::ClosedEarly, 0, 1},
                                           EndingCase{"FailedToDisplay", Ending::FailedToDisplay, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OfferAdTest, AnOfferClosedDuringItsAdIsNotPaidByTheLateReward) {
    Network().SetEnding(Ending::StaysOnScreen);
    ASSERT_TRUE(time.ad->Request());
    StepReal(0.1f);
    // Forget comes before the reward, so the offer hears neither the reward nor the end, while the
    // hub goes on handling the ad as usual.
    time.ad->Forget();
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    Network().CloseShownAd(false);
    StepReal(3.0f);
    EXPECT_EQ(Count("watched"), 1) << "the ads still count the watched ad";
    EXPECT_EQ(time.rewarded + time.ended, 0);
}

TEST_F(OfferAdTest, ARefusedRequestSetsNoFlag) {
    Network().SetEnding(Ending::StaysOnScreen);
    ASSERT_TRUE(lives.ad->Request());
    StepReal(0.1f);
    EXPECT_FALSE(time.ad->Request()) << "the gate refuses a request while an ad is on screen";
    // If the refused offer were left waiting, it could take the reward that the other offer's ad
    // is about to earn.
    EXPECT_FALSE(time.ad->Waiting());
    // The reward goes out before the close, while the ad of the offer that asked is still on
    // screen.
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    Network().CloseShownAd(false);
    StepReal(3.0f);
    EXPECT_EQ(lives.rewarded, 1);
    EXPECT_EQ(time.rewarded + time.ended, 0);
}

}  // namespace
}  // namespace game::testing
