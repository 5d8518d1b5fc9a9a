#include "engine/core/Log.h"
#include "engine/ui/View.h"
#include "game/lobby/TutorialFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/stars/StarsTestFixture.h"

#include <limits>

namespace game::testing {
namespace {

using levels::EnumLevelState;

// Quick matches: the hold outlasts the taps between them.
void QuickMultiplier(GameData& d) {
    d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 1;
    d.stars.starsMultiplier.decreaseStoppedTime = 30.0f;
}

struct PayCase {
    const char* name;
    int firstLevelWithStarsMultiplier;
    std::vector<int> deltas;  // what each of three matches paid
    int multiplier;
    int maxReached;
};

class StarsPayTest : public StarsTest, public ::testing::WithParamInterface<PayCase> {};

// Level 5 of the test levels (six groups), three matches in quick succession.
TEST_P(StarsPayTest, ThreeQuickMatchesPay) {
    const PayCase& c = GetParam();
    StartAt(4, [&c](GameData& d) {
        QuickMultiplier(d);
        d.stars.starsMultiplier.firstLevelWithStarsMultiplier = c.firstLevelWithStarsMultiplier;
    });
    ASSERT_EQ(Stars().starsMultiplier, 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(MatchOneGroup());
    }
    EXPECT_EQ(deltas, c.deltas);
    int sum = 0;
    for (int d : c.deltas) {
        sum += d;
    }
    EXPECT_EQ(Stars().starsCount, sum);
    EXPECT_EQ(Stars().starsMultiplier, c.multiplier);
    EXPECT_EQ(Stars().maxStarsMultiplierReachedAtLevel, c.maxReached);
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsPayTest,
                         ::testing::Values(PayCase{"BelowTheMultiplierLevelOneStarEach", 10, {1, 1, 1}, 1, 1},
                                           PayCase{"WithTheMultiplierOneTwoThree", 1, {1, 2, 3}, 4, 4},
                                           PayCase{"FromTheFirstMultiplierLevelOn", 5, {1, 2, 3}, 4, 4}),
                         [](const auto& c) { return c.param.name; });

void HoldThenFall(GameData& d) {
    d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 1;
    d.stars.starsMultiplier.decreaseStoppedTime = 1.0f;
    d.stars.starsMultiplier.decreaseSpeedRange = {50.0f, 50.0f};
}

TEST_F(StarsTest, AfterAMatchTheProgressHoldsThenFallsAndTheMultiplierDropsToOneWithoutPay) {
    StartAt(4, HoldThenFall);
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_EQ(Stars().starsMultiplier, 2);
    EXPECT_TRUE(Stars().multiplierProgressDecreaseStopped);
    EXPECT_FLOAT_EQ(Stars().starsMultiplierProgress, 100.0f);
    // The match was seen a few frames ago; the hold lasts one second of game time.
    session->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Stars().starsMultiplierProgress, 100.0f);
    session->StepSeconds(1.0f);
    EXPECT_FALSE(Stars().multiplierProgressDecreaseStopped);
    EXPECT_LT(Stars().starsMultiplierProgress, 100.0f);
    EXPECT_GT(Stars().starsMultiplierProgress, 0.0f);
    deltas.clear();
    session->StepSeconds(2.0f);
    EXPECT_EQ(Stars().starsMultiplier, 1);
    EXPECT_FLOAT_EQ(Stars().starsMultiplierProgress, 0.0f);
    EXPECT_TRUE(deltas.empty()) << "the drop pays nothing";
    ASSERT_TRUE(MatchOneGroup());
    EXPECT_EQ(deltas, std::vector<int>{1});
}

TEST_F(StarsTest, HeldGameTimeFreezesTheHoldAndTheFall) {
    StartAt(4, HoldThenFall);
    ASSERT_TRUE(MatchOneGroup());
    runtime.time.Hold("test");
    session->StepSeconds(5.0f);
    EXPECT_TRUE(Stars().multiplierProgressDecreaseStopped) << "the hold stands still";
    EXPECT_FLOAT_EQ(Stars().starsMultiplierProgress, 100.0f);
    runtime.time.Release("test");
    session->StepSeconds(1.5f);
    EXPECT_FALSE(Stars().multiplierProgressDecreaseStopped);
    const float falling = Stars().starsMultiplierProgress;
    EXPECT_LT(falling, 100.0f);
    runtime.time.Hold("test");
    session->StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(Stars().starsMultiplierProgress, falling) << "the fall stands still";
    EXPECT_EQ(Stars().starsMultiplier, 2);
}

TEST_F(StarsTest, EachHoldThatEndsClearsTheFlagEvenWhileALaterOneRuns) {
    StartAt(4, [](GameData& d) {
        HoldThenFall(d);
        d.stars.starsMultiplier.decreaseStoppedTime = 2.0f;
    });
    ASSERT_TRUE(MatchOneGroup());
    const double first = runtime.time.GameTime();
    session->StepSeconds(1.0f);
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_LT(runtime.time.GameTime() - first, 2.0);
    // The first hold ends while the second still runs: the progress falls from then on.
    while (runtime.time.GameTime() - first < 2.1) {
        session->Step();
    }
    EXPECT_FALSE(Stars().multiplierProgressDecreaseStopped);
    EXPECT_LT(Stars().starsMultiplierProgress, 100.0f);
}

TEST_F(StarsTest, AboveMaxMultiplierTheFallSpeedIsTheCurvesHeldEndValue) {
    StartAt(4, [](GameData& d) {
        d.stars.starsMultiplier.decreaseSpeedEase =
            engine::Curve::Keyed({{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}});
        d.stars.starsMultiplier.decreaseSpeedRange = {10.0f, 30.0f};
        d.stars.starsMultiplier.maxMultiplier = 3;
    });
    struct Reading {
        int multiplier;
        float speed;
    };
    // t = (m - 1) / 2: 1 -> 0.5 of the way, 2 -> the last key, 4 -> held at the last key.
    for (const Reading r : {Reading{3, 20.0f}, Reading{5, 30.0f}, Reading{9, 30.0f}}) {
        Stars().starsMultiplier = r.multiplier;
        Stars().starsMultiplierProgress = 100.0f;
        session->StepFrames(60);
        EXPECT_NEAR(100.0f - Stars().starsMultiplierProgress, r.speed, 0.01f)
            << "multiplier " << r.multiplier;
    }
}

TEST_F(StarsTest, AFailedLevelLosesItsStarsWithoutFlyingAny) {
    StartAt(4, [](GameData& d) { d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 10; });
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_TRUE(MatchOneGroup());
    session->StepSeconds(3.0f);
    spawns.clear();
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_EQ(Stars().lastStarsCountDelta, -2);
    session->StepSeconds(1.0f);
    EXPECT_TRUE(spawns.empty());
}

TEST_F(StarsTest, ALevelContinuedAfterARelaunchKeepsItsStarsAndAFreshStartClearsThem) {
    StartAt(4, [](GameData& d) { d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 10; });
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_EQ(Stars().starsCount, 1);
    session->Relaunch();
    session->Step();
    PressPlay();
    ASSERT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Stars().starsCount, 1);
    EXPECT_EQ(Stars().starsVisibleCount, 1);
    EXPECT_EQ(Stars().starsMultiplier, 1)
        << "the multiplier is not stored: 0 at launch, 1 at the first state";
    Levels().StartClassic();
    EXPECT_EQ(Stars().starsCount, 0);
}

TEST_F(StarsTest, TheTutorialShowsNoStarsButGathersMultiplierStarsThatTheNextFreshStartRemoves) {
    playTutorial = true;
    Build(1, QuickMultiplier);
    session->Step();
    ASSERT_TRUE(Hub<lobby::TutorialFeature>().isTutorialActive);
    Record();
    WatchStars();
    Settle(1.0f);
    EXPECT_FALSE(Stars().starsEnabled);
    EXPECT_TRUE(Stars().starsMultiplierEnabled);
    EXPECT_FALSE(Stars().starsViewRefs.view->IsShown());
    EXPECT_TRUE(Stars().starsMultiplierViewRefs.view->IsShown());
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_TRUE(MatchOneGroup());
    EXPECT_EQ(deltas, (std::vector<int>{1, 2}));
    Hub<lobby::TutorialFeature>().isTutorialActive = false;
    Levels().StartClassic();
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_TRUE(claims.empty()) << "never claimed";
}

TEST_F(StarsTest, ATourneyLevelEarnsNothing) {
    StartAt(4, QuickMultiplier);
    Levels().StartTourney();
    session->Step();
    ASSERT_TRUE(Levels().currentLevelVsOpponent);
    EXPECT_FALSE(Stars().starsEnabled);
    EXPECT_FALSE(Stars().starsMultiplierEnabled);
    deltas.clear();
    ASSERT_TRUE(MatchOneGroup());
    EXPECT_TRUE(deltas.empty());
    EXPECT_EQ(Stars().starsMultiplier, 1);
}

TEST_F(StarsTest, SettingTheMultiplierFillsTheProgressOnlyWhenItRises) {
    StartAt(4);
    auto& stars = Stars();
    stars.SetStarsMultiplier(3);
    EXPECT_FLOAT_EQ(stars.starsMultiplierProgress, 100.0f);
    stars.SetStarsMultiplier(3);
    EXPECT_FLOAT_EQ(stars.starsMultiplierProgress, 0.0f);
    stars.starsMultiplierProgress = 60.0f;
    stars.SetStarsMultiplier(2);
    EXPECT_FLOAT_EQ(stars.starsMultiplierProgress, 0.0f);
    EXPECT_EQ(stars.maxStarsMultiplierReachedAtLevel, 3);
}

TEST_F(StarsTest, AdditionsSaturateAtTheIntRange) {
    StartAt(4);
    constexpr int kMax = std::numeric_limits<int>::max();
    Stars().AddStars(kMax);
    Stars().AddStars(kMax);
    EXPECT_EQ(Stars().starsCount, kMax);
    Stars().starsMultiplier = kMax;
    Stars().AddStarsMultiplier(1);
    EXPECT_EQ(Stars().starsMultiplier, kMax);
    Stars().SetStars(-kMax);
    Stars().SetStars(kMax);
    EXPECT_EQ(Stars().lastStarsCountDelta, kMax);
}

TEST_F(StarsTest, ClaimingKeepsTheClaimedNumberWhileTheCountEmpties) {
    StartAt(4);
    Stars().SetStars(7);
    Stars().SetStarsToClaim(Stars().starsCount);
    EXPECT_EQ(Stars().starsToClaim, 7);
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_EQ(claims, std::vector<int>{7});
}

TEST_F(StarsTest, ANegativeStoredCountLoadsAsZeroWithALogLine) {
    engine::LogCapture log;
    StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 4, "starsCount": -5})");
    StartGame();
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_TRUE(log.Contains("Stars: the record holds -5 stars"));
}

}  // namespace
}  // namespace game::testing
