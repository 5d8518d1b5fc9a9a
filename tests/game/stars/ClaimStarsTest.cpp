#include "engine/core/JsonFieldWriter.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/ads/InterstitialAdsTriggerLogic.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/stars/ClaimStarsViewLogic.h"
#include "game/stars/StarsTestFixture.h"

#include <cmath>

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;
using levels::EnumLevelState;

// Plain stars, one per match, and a slow linear swing over zones of its own (whatever the shipped
// dial): the arrow turns 1 degree a frame, x5 up to 10 degrees either side, x3 from 25 to 45.
void SlowRoulette(GameData& d) {
    d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 100;
    d.stars.claimStarsRoulette.multipliersAngles = {10.0f, 25.0f, 45.0f, 70.0f, 90.0f};
    d.stars.claimStarsRoulette.arrowEase = engine::Curve::Named(engine::Ease::Linear);
    d.stars.claimStarsRoulette.arrowMoveTime = 3.0f;
    d.stars.claimStarsRoulette.noThanksTextAppearDelay = 0.5f;
}

// The level complete interstitial may show at once after every claim.
void OpenInterstitial(GameData& d) {
    d.ads.interstitialTriggers = {
        ads::AdTriggerSettings{{ads::EnumAdPlacementType::LevelComplete}, 0.0f, true, 0}};
}

class ClaimStarsTest : public StarsTest {
protected:
    const stars::ClaimStarsRouletteViewRefs& Refs() { return Stars().claimStarsRouletteViewRefs; }
    bool RouletteShown() { return Refs().view->IsShown(); }
    bool CompleteViewShown() { return Hub<levels::LevelCompleteViewFeature>().isViewActive; }

    // Level 1 of the test levels (three groups) played to its end: 3 stars.
    void CompleteFirstLevel(std::function<void(GameData&)> edit = SlowRoulette) {
        StartAt(0, std::move(edit));
        CompleteLevel();
    }
    // Steps until the arrow is within the band, moving the way `downwards` says.
    void SwingInto(float from, float to) {
        for (int frames = 0; frames < 60 * 20; ++frames) {
            const float a = Roulette().ArrowAngle();
            if (a >= from && a <= to) {
                return;
            }
            session->Step();
        }
        FAIL() << "the arrow never came between " << from << " and " << to;
    }
    void StepUntilClaimed(float seconds = 8.0f) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60.0f) && claims.empty(); ++frames) {
            session->Step();
        }
    }
};

TEST_F(ClaimStarsTest, WithNoRewardedAdTheStarsAreClaimedAtOnceWithNoView) {
    Network().SetFill(false);
    CompleteFirstLevel();
    EXPECT_FALSE(RouletteShown());
    EXPECT_EQ(claims, std::vector<int>{3});
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_TRUE(CompleteViewShown()) << "the claim opens the level complete view";
}

struct StopCase {
    const char* name;
    float from;  // the band the arrow is caught in
    float to;
    int multiplier;
};

class RouletteStopTest : public ClaimStarsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RouletteStopTest, TheArrowWhereItStopsPicksTheMultiplierTheWatchedAdPays) {
    const StopCase& c = GetParam();
    CompleteFirstLevel([&c](GameData& d) {
        SlowRoulette(d);
        if (c.multiplier == 1) {
            // Eases that overshoot take the arrow past the swing's end, beyond every zone.
            d.stars.claimStarsRoulette.arrowEase = engine::Curve::Named(engine::Ease::OutBack);
        }
    });
    ASSERT_TRUE(RouletteShown());
    EXPECT_TRUE(Stars().starsClaimPending);
    SwingInto(c.from, c.to);
    Press(*Refs().multiplyBtn);
    EXPECT_FALSE(Roulette().Swinging());
    EXPECT_EQ(Roulette().CurrentMultiplier(), c.multiplier) << "stopped at " << Roulette().ArrowAngle();
    EXPECT_EQ(Refs().multiplyBtnText->text, "Claim x" + std::to_string(c.multiplier));
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{3 * c.multiplier});
    EXPECT_EQ(Refs().starsCountText->text, std::to_string(3 * c.multiplier)) << "counted up to the claim";
    EXPECT_FALSE(RouletteShown());
    EXPECT_FALSE(Stars().starsClaimPending);
}

INSTANTIATE_TEST_SUITE_P(Angles, RouletteStopTest,
                         ::testing::Values(StopCase{"ThirtyDegreesTriples", 29.0f, 31.0f, 3},
                                           StopCase{"MinusEightGivesFive", -8.0f, -6.0f, 5},
                                           StopCase{"OvershootingGivesOne", -180.0f, -95.0f, 1}),
                         [](const auto& c) { return c.param.name; });

TEST_F(ClaimStarsTest, TheMultiplierOfAnAngleFollowsTheZones) {
    const std::vector<float> angles{10, 25, 45, 70, 90};
    using stars::ClaimStarsRouletteViewLogic;
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(0.0f, angles), 5);
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(-8.0f, angles), 5);
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(10.0f, angles), 5);
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(30.0f, angles), 3);
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(-90.0f, angles), 1);
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(95.0f, angles), 1)
        << "past the last zone: x1, not x6";
    EXPECT_EQ(ClaimStarsRouletteViewLogic::MultiplierAt(350.0f, angles), 5) << "350 degrees is -10";
}

TEST_F(ClaimStarsTest, TheDumpShowsTheClaimAndTheArrow) {
    CompleteFirstLevel();
    SwingInto(29.0f, 31.0f);
    engine::JsonFieldWriter writer;
    session->Scenes().Describe(writer);
    const auto dumped = writer.Take();
    const auto& stars = dumped["hubs"]["stars"];
    EXPECT_EQ(stars["starsCount"], 3);
    EXPECT_EQ(stars["starsClaimPending"], true);
    EXPECT_TRUE(stars["flyingStars"].is_array());
    const auto& roulette = stars["claimStarsRouletteView"];
    EXPECT_EQ(roulette["open"], true);
    EXPECT_EQ(roulette["swinging"], true);
    EXPECT_EQ(roulette["multiplier"], 3);
    EXPECT_NEAR(roulette["arrowAngle"].get<double>(), Roulette().ArrowAngle(), 1e-3);
    EXPECT_EQ(stars["claimStarsView"]["enabled"], false);
}

TEST_F(ClaimStarsTest, AnAdClosedEarlySwingsAnewAndClaimsNothingUntilDeclined) {
    CompleteFirstLevel();
    Network().SetEnding(Ending::ClosedEarly);
    SwingInto(29.0f, 31.0f);
    Press(*Refs().multiplyBtn);
    for (int frames = 0; frames < 600 && !Roulette().Swinging(); ++frames) {
        session->Step();
    }
    EXPECT_TRUE(Roulette().Swinging()) << "a fresh swing";
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(RouletteShown());
    EXPECT_FALSE(CompleteViewShown()) << "the level complete view waits for the claim";
    EXPECT_FALSE(Refs().claimBtn->interactable) << "the decline button waits for its fade again";
    session->StepSeconds(1.0f);
    ASSERT_TRUE(Refs().claimBtn->interactable);
    Press(*Refs().claimBtn);
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{3});
    session->Step();
    EXPECT_TRUE(CompleteViewShown());
}

// After the roulette's ad leaves the screen: closed early, it swings again at the close; watched to
// its end, it waits for the reward with the arrow where it stopped and its decline shown disabled
// (a press there would be ignored), and swings again only when the reward does not come in time.
struct AfterCloseCase {
    const char* name;
    bool closedEarly;
    double rewardDelay;       // after the close of a watched ad
    double swingsAgainAfter;  // real seconds after the close; negative: never, the reward multiplies
};

class RouletteAfterCloseTest : public ClaimStarsTest, public ::testing::WithParamInterface<AfterCloseCase> {};

TEST_P(RouletteAfterCloseTest, SwingsAgainAtAnEarlyCloseAndNeverLooksPressableWhileItWaits) {
    const AfterCloseCase& c = GetParam();
    CompleteFirstLevel();
    if (c.closedEarly) {
        Network().SetEnding(Ending::ClosedEarly);
    } else {
        Network().SetEnding(Ending::Watched);
        Network().Faults().rewardTiming = engine::HouseAdFaults::RewardTiming::AfterClose;
        Network().Faults().rewardDelaySeconds = c.rewardDelay;
    }
    SwingInto(29.0f, 31.0f);
    session->StepSeconds(1.0f);  // the decline has faded in
    ASSERT_TRUE(Refs().claimBtn->interactable);
    Press(*Refs().multiplyBtn);
    for (int frame = 0; frame < 10 && Network().AdOnScreen(); ++frame) {
        session->Step();
    }
    ASSERT_FALSE(Network().AdOnScreen());
    const double closedAt = RealTime();
    int pressableWhileWaiting = 0;
    while (!Roulette().Swinging() && claims.empty() && RealTime() - closedAt < 4.0) {
        if (!Roulette().StarsClaimed() &&
            (Refs().claimBtn->interactable || Refs().noThanksText->Alpha() > 0.5f)) {
            ++pressableWhileWaiting;
        }
        session->Step();
    }
    EXPECT_EQ(pressableWhileWaiting, 0) << "the decline looked pressable (or took a press) while it waited";
    if (c.swingsAgainAfter < 0.0) {
        EXPECT_FALSE(Roulette().Swinging());
        StepUntilClaimed();
        EXPECT_EQ(claims, std::vector<int>{9});
        return;
    }
    ASSERT_TRUE(Roulette().Swinging());
    EXPECT_NEAR(RealTime() - closedAt, c.swingsAgainAfter, 0.1);
    session->StepSeconds(3.0f);  // a reward too late arrives meanwhile
    EXPECT_TRUE(claims.empty());
    ASSERT_TRUE(Refs().claimBtn->interactable);
    Press(*Refs().claimBtn);
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Ends, RouletteAfterCloseTest,
                         ::testing::Values(AfterCloseCase{"ClosedEarly", true, 0.0, 0.0},
                                           AfterCloseCase{"RewardWithinTheWait", false, 1.0, -1.0},
                                           AfterCloseCase{"RewardTooLate", false, 3.0, 2.0}),
                         [](const auto& c) { return c.param.name; });

TEST_F(ClaimStarsTest, AFailedDisplayClaimsTheStarsAsTheyAre) {
    CompleteFirstLevel();
    Network().SetEnding(Ending::FailedToDisplay);
    SwingInto(-8.0f, -6.0f);
    Press(*Refs().multiplyBtn);
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{3});
    EXPECT_FALSE(RouletteShown());
}

TEST_F(ClaimStarsTest, ALateRewardAfterAnEarlyCloseMultipliesNothing) {
    CompleteFirstLevel();
    Network().SetEnding(Ending::StaysOnScreen);
    SwingInto(-8.0f, -6.0f);
    ASSERT_TRUE(Refs().multiplyBtn->interactable);
    Press(*Refs().multiplyBtn);
    ASSERT_FALSE(Roulette().Swinging());
    session->StepFrames(3);
    ASSERT_TRUE(Ads()._paused) << "the ad is on screen";
    Network().CloseShownAd(false);
    // The close is reported once the adapter's wait for a late reward is over.
    for (int frames = 0; frames < 600 && !Roulette().Swinging(); ++frames) {
        session->Step();
    }
    ASSERT_TRUE(Roulette().Swinging());
    // The reward of the closed ad arrives after all: it is not this showing's.
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    session->StepSeconds(1.0f);
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(Stars().starsCount, 3);
    Press(*Refs().claimBtn);
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{3});
    // And after the claim, in the next level, still nothing.
    Network().SendReward(Ads().UnitIdOf(ads::EnumAdType::Rewarded));
    session->StepSeconds(3.0f);
    EXPECT_EQ(claims, std::vector<int>{3});
}

TEST_F(ClaimStarsTest, ATourneyLevelOrOneWithoutStarsClaimsNothing) {
    StartAt(4, SlowRoulette);
    Stars().SetStars(5);
    Stars().SetStarsEnabled(false);
    Levels().SetLevelState(EnumLevelState::LevelComplete);
    EXPECT_FALSE(RouletteShown());
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(CompleteViewShown()) << "a level without stars opens the complete view at once";
    Hub<levels::LevelCompleteViewFeature>().Hide();
    Levels().StartTourney();
    session->Step();
    Levels().SetLevelState(EnumLevelState::LevelComplete);
    EXPECT_FALSE(RouletteShown());
    EXPECT_TRUE(claims.empty());
    EXPECT_FALSE(CompleteViewShown()) << "a tourney level has its own end";
    EXPECT_EQ(Stars().starsCount, 5) << "a tourney level neither clears nor earns stars";
}

TEST_F(ClaimStarsTest, ZeroStarsAreClaimedAtOnceWithNoAdOffered) {
    StartAt(0, SlowRoulette);
    Levels().SetLevelState(EnumLevelState::LevelComplete);
    EXPECT_FALSE(RouletteShown());
    EXPECT_EQ(claims, std::vector<int>{0});
}

TEST_F(ClaimStarsTest, TheClaimAsksForTheLevelCompleteInterstitialAndTheNextLevelWaitsForIt) {
    CompleteFirstLevel([](GameData& d) {
        SlowRoulette(d);
        OpenInterstitial(d);
    });
    session->StepSeconds(3.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelComplete) << "the next level waits for the claim";
    EXPECT_EQ(Count("triggered"), 0);
    Press(*Refs().claimBtn);
    StepUntilClaimed();
    session->Step();
    EXPECT_EQ(Ads().lastAdType, ads::EnumAdType::Interstitial);
    EXPECT_EQ(Ads().lastAdPlacement, ads::EnumAdPlacementType::LevelComplete);
}

TEST_F(ClaimStarsTest, TheMultiplyButtonFollowsTheAdsReadiness) {
    CompleteFirstLevel();
    EXPECT_TRUE(Refs().multiplyBtn->interactable);
    Network().SetFill(false);
    Press(*Refs().multiplyBtn);  // the ad shows and ends; none loads after it
    Network().SetEnding(Ending::ClosedEarly);
    session->StepSeconds(6.0f);
    EXPECT_FALSE(Refs().multiplyBtn->interactable);
}

// The plain view, enabled instead of the roulette.
void PlainView(GameData& d) {
    SlowRoulette(d);
    d.stars.claimViews = {true, false};
}

TEST_F(ClaimStarsTest, ThePlainViewTriplesForAWatchedAdAndStaysOpenOtherwise) {
    CompleteFirstLevel(PlainView);
    const auto& refs = Stars().claimStarsViewRefs;
    ASSERT_TRUE(refs.view->IsShown());
    EXPECT_FALSE(RouletteShown());
    EXPECT_EQ(refs.starsCountText->text, "3");
    for (const Ending ending : {Ending::ClosedEarly, Ending::FailedToDisplay}) {
        Network().SetEnding(ending);
        Press(*refs.multiplyBtn);
        session->StepSeconds(6.0f);
        EXPECT_TRUE(refs.view->IsShown());
        EXPECT_TRUE(claims.empty());
    }
    Network().SetEnding(Ending::Watched);
    Press(*refs.multiplyBtn);
    StepUntilClaimed();
    EXPECT_EQ(claims, std::vector<int>{9});
    EXPECT_FALSE(refs.view->IsShown());
}

}  // namespace
}  // namespace game::testing
