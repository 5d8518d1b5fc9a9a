/*
 * Ends the program while a level's stars are still unclaimed and checks that the next start claims
 * them exactly once. ReachMoment plays a level up to one of three points of the roulette, Relaunch
 * ends the session by quitting or by a kill, and the store carries the pending claim across. The
 * fixture's claims and events lists hold what the current session raised, so they are emptied at
 * each relaunch. A last test starts from a record that lacks the claim flag.
 */
#include "engine/services/LocalAdService.h"
#include "engine/ui/View.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/stars/StarsTestFixture.h"

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;
using levels::EnumLevelState;

// Linear easing moves the arrow evenly, so ReachMoment can wait for a narrow range of angles, and
// the two-second count leaves time to end the program inside it. The interstitial trigger on level
// completion gives the check for no "triggered" event something to catch.
void PlainStarsFastRoulette(GameData& d) {
    d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 100;
    d.stars.claimStarsRoulette.arrowEase = engine::Curve::Named(engine::Ease::Linear);
    d.stars.claimStarsRoulette.arrowMoveTime = 3.0f;
    d.stars.claimStarsRoulette.multiplyStarsTime = 2.0f;
    d.ads.interstitialTriggers = {
        ads::AdTriggerSettings{{ads::EnumAdPlacementType::LevelComplete}, 0.0f, true, 0}};
}

// Where the claim stands when the program ends.
enum class Moment {
    RouletteOpen,  // swinging, no ad asked for
    AdOnScreen,    // the multiply ad is showing
    CountingUp,    // the ad paid x5 and the stars count up
};

struct RelaunchCase {
    const char* name;
    Moment moment;
    bool save;  // the program quits (and saves), or is killed
    // Stars the next start must claim: 3 as earned, or 3 x 5 = 15 once the ad has paid.
    int claimed;
};

class ClaimRelaunchTest : public StarsTest, public ::testing::WithParamInterface<RelaunchCase> {
protected:
    // A failed ASSERT here returns from this helper only, so the test has to check HasFatalFailure
    // after calling it.
    void ReachMoment(Moment moment) {
        StartAt(0, PlainStarsFastRoulette);
        CompleteLevel();
        ASSERT_TRUE(Stars().claimStarsRouletteViewRefs.view->IsShown());
        session->Step();  // the frame's end writes the record with the claim pending
        if (moment == Moment::RouletteOpen) {
            return;
        }
        // The ending is chosen before the press, because the press is what starts the ad.
        Network().SetEnding(moment == Moment::AdOnScreen ? Ending::StaysOnScreen : Ending::Watched);
        while (!(Roulette().ArrowAngle() >= -8.0f && Roulette().ArrowAngle() <= -6.0f)) {
            session->Step();
        }
        Press(*Stars().claimStarsRouletteViewRefs.multiplyBtn);
        if (moment == Moment::AdOnScreen) {
            session->StepFrames(3);
            ASSERT_TRUE(Ads()._paused);
            return;
        }
        for (int frames = 0; frames < 600 && !Roulette().StarsMultiplied(); ++frames) {
            session->Step();
        }
        ASSERT_TRUE(Roulette().StarsMultiplied());
        // A claim already made here would leave nothing pending for the relaunch to prove.
        ASSERT_TRUE(claims.empty()) << "still counting up";
        // One more frame end writes the multiplied amount, so even a killed program leaves 15 in
        // the store.
        session->Step();
    }
    void Relaunch(bool save) {
        if (save) {
            session->Relaunch();
        } else {
            // Killed: nothing more is written; the next program starts on the same store.
            session.reset();
            runtime.services.Restart();
            session = std::make_unique<GameSession>(runtime, TestDataWith(PlainStarsFastRoulette));
        }
        // Watching starts again before the first step, since the pending claim is made in that
        // frame and would otherwise be missed.
        claims.clear();
        events.clear();
        starSubs.clear();
        subs.clear();
        WatchStars();
        Record();
        session->Step();
    }
    static GameData TestDataWith(const std::function<void(GameData&)>& edit) {
        GameData data = TestData();
        edit(data);
        return data;
    }
};

TEST_P(ClaimRelaunchTest, AClaimLeftOpenIsMadeOnceAtTheNextStartWithNoViewAndNoAd) {
    const RelaunchCase& c = GetParam();
    ReachMoment(c.moment);
    if (HasFatalFailure()) {
        return;
    }
    Relaunch(c.save);
    // Comparing the whole list checks both the amount and that there was a single claim.
    EXPECT_EQ(claims, std::vector<int>{c.claimed});
    EXPECT_EQ(Stars().starsToClaim, c.claimed);
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_FALSE(Stars().starsClaimPending);
    session->StepSeconds(2.0f);
    EXPECT_FALSE(Stars().claimStarsRouletteViewRefs.view->IsShown());
    EXPECT_EQ(Count("triggered"), 0) << "the claim of a relaunch asks for no interstitial";
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "the relaunch opens in the lobby";

    // Claimed once: the next start claims nothing more.
    Relaunch(false);
    // The kill writes nothing itself, so this passes only if the earlier session's own frames had
    // already stored the claim as made.
    EXPECT_TRUE(claims.empty());
    Relaunch(true);
    EXPECT_TRUE(claims.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, ClaimRelaunchTest,
                         ::testing::Values(RelaunchCase{"RouletteOpenQuit", Moment::RouletteOpen, true, 3},
                                           RelaunchCase{"RouletteOpenKilled", Moment::RouletteOpen, false, 3},
                                           RelaunchCase{"AdOnScreenQuit", Moment::AdOnScreen, true, 3},
                                           RelaunchCase{"AdOnScreenKilled", Moment::AdOnScreen, false, 3},
                                           RelaunchCase{"CountingUpQuit", Moment::CountingUp, true, 15},
                                           RelaunchCase{"CountingUpKilled", Moment::CountingUp, false, 15}),
                         [](const auto& c) { return c.param.name; });

// Stars in the record alone are not a claim: without the flag, pending reads as false.
TEST_F(StarsTest, ARecordWithoutTheClaimFlagClaimsNothingAtStart) {
    StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 4, "starsCount": 6})");
    Build();
    WatchStars();
    session->Step();
    EXPECT_FALSE(Stars().starsClaimPending);
    EXPECT_TRUE(claims.empty());
}

}  // namespace
}  // namespace game::testing
