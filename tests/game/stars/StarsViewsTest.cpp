/*
 * Drives matches on a started level and compares what the stars views show with the counts the
 * logic holds. starsCount rises as soon as a match is made, while starsVisibleCount and the shown
 * text follow as the flying stars land. Levels start through SlowStars, which spreads delays and
 * flight out so that stepping the session by part of a second stops in the middle of a burst. The
 * last two tests turn to the multiplier bar and read its width, its label and whether its fill is
 * active.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/stars/StarsTestFixture.h"
#include "game/stars/StarsViewLogic.h"

namespace game::testing {
namespace {

using levels::EnumLevelState;

// Star n of a burst, counted from 0, sets off 0.5 + 0.25n seconds after the match and lands one
// second later, so a burst of three is over after 2 s.
void SlowStars(GameData& d) {
    auto& effect = d.stars.addStarsEffect;
    effect.effectDelay = 0.5f;
    effect.delayBetweenStars = 0.25f;
    effect.moveTime = 1.0f;
    d.stars.starsMultiplier.firstLevelWithStarsMultiplier = 1;
    d.stars.starsMultiplier.decreaseStoppedTime = 30.0f;
}

class StarsViewsTest : public StarsTest {
protected:
    const std::vector<engine::GameObject*>& InFlight() {
        return Hub<stars::StarsViewLogic>().StarsInFlight();
    }
    std::string Shown() { return Stars().starsViewRefs.starsText->text; }
};

TEST_F(StarsViewsTest, AMatchWorthThreeSendsThreeStarsOneAfterAnotherEachAddingOneWhenItLands) {
    StartAt(4, SlowStars);
    EXPECT_TRUE(Stars().starsViewRefs.view->IsShown());
    EXPECT_EQ(Stars().starsViewRefs.levelText->text, "Level 5");
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_TRUE(MatchOneGroup());
    // The first match is worth 1 star and the second 2, because the multiplier climbs with each
    // match. Three seconds outlast both bursts, so the text has caught up with the count before
    // the measured match.
    session->StepSeconds(3.0f);
    ASSERT_EQ(Stars().starsCount, 3);
    ASSERT_EQ(Shown(), "3");
    // Cleared so that the comparison below sees just what the third burst records.
    spawns.clear();
    ASSERT_TRUE(MatchOneGroup());  // the multiplier reads 3: three stars
    ASSERT_EQ(Stars().starsCount, 6);
    EXPECT_EQ(Shown(), "3") << "the shown number waits for the stars";
    // After 0.5 s the stars set off a quarter second apart; each flies for a second.
    session->StepSeconds(1.2f);
    // At 1.2 s the stars have left at 0.5, 0.75 and 1.0 s, and the first landing is still 0.3 s
    // away.
    EXPECT_EQ(spawns, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(InFlight().size(), 3u);
    const glm::vec3 flying = InFlight().front()->transform().LocalPosition();
    EXPECT_NE(flying, glm::vec3(0.0f)) << "a star in flight stands on its path";
    int landed = 0;
    // The frame limit makes a star that does not land fail the checks after the loop instead of
    // hanging the test.
    for (int frames = 0; frames < 180 && Shown() != "6"; ++frames) {
        session->Step();
        // The text stood at 3 before the burst, so the excess is the number of landings. Text and
        // list must change in the same frame for the next check to hold.
        landed = std::stoi(Shown()) - 3;
        EXPECT_EQ(static_cast<size_t>(3 - landed), InFlight().size()) << "each landing takes one star away";
    }
    EXPECT_EQ(Shown(), "6");
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(Stars().starsVisibleCount, 6);
}

TEST_F(StarsViewsTest, ANewLevelRemovesTheStarsInFlightAndShowsTheRealCount) {
    StartAt(4, SlowStars);
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_TRUE(MatchOneGroup());
    // The last match's stars leave at 0.5 and 0.75 s and land from 1.5 s on, so the new level
    // starts while they are in the air.
    session->StepSeconds(0.8f);
    ASSERT_FALSE(InFlight().empty());
    Levels().StartClassic();
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(Stars().starsVisibleCount, 0);
    EXPECT_EQ(Shown(), "0");
    session->StepSeconds(3.0f);
    EXPECT_TRUE(InFlight().empty()) << "the burst that was under way sends no more";
    EXPECT_EQ(Shown(), "0");
}

TEST_F(StarsViewsTest, TheBarShowsTheProgressLeftAndHidesBelowItsMinimumWidth) {
    StartAt(4, SlowStars);
    auto& refs = Stars().starsMultiplierViewRefs;
    ASSERT_TRUE(refs.view->IsShown());
    refs.maxWidth = 200.0f;
    refs.minWidth = 10.0f;
    using Axis = engine::RectTransform::Axis;
    struct Reading {
        float progress;
        float width;
        bool shown;
    };
    // Width is maxWidth times progress over 100: 50 gives 100, and 4 gives 8, which is under the
    // minimum of 10. The fill still gets its width of 8 when it is hidden.
    for (const Reading r : {Reading{50.0f, 100.0f, true}, Reading{4.0f, 8.0f, false}}) {
        Stars().starsMultiplier = 2;
        // A speed of zero keeps the progress from draining during the step, so the expected widths
        // are exact.
        Stars().settings.starsMultiplier.decreaseSpeedRange = {0.0f, 0.0f};
        Stars().starsMultiplierProgress = r.progress;
        session->Step();
        EXPECT_FLOAT_EQ(refs.fillImage->SizeAlong(Axis::Horizontal), r.width);
        EXPECT_EQ(refs.fillImage->gameObject().ActiveSelf(), r.shown);
        EXPECT_EQ(refs.multiplierText->text, "2X");
    }
}

TEST_F(StarsViewsTest, ARiseRefillsTheBarWhileTheLabelWaitsAndTheEndOfTheHoldHandsBothBack) {
    StartAt(4, [](GameData& d) {
        // Must come first, because the lines after it replace the 30 s hold with one short enough
        // to run out within the test.
        SlowStars(d);
        d.stars.starsMultiplier.decreaseStoppedTime = 1.0f;
        d.stars.starsMultiplier.decreaseSpeedRange = {5.0f, 5.0f};
    });
    auto& refs = Stars().starsMultiplierViewRefs;
    using Axis = engine::RectTransform::Axis;
    EXPECT_EQ(refs.multiplierText->text, "1X");
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_EQ(Stars().starsMultiplier, 2);
    EXPECT_EQ(refs.multiplierText->text, "1X") << "the label keeps the old multiplier during the hold";
    EXPECT_TRUE(refs.fillImage->gameObject().ActiveSelf());
    // Right after the rise a tween is still moving the width, so only its bounds can be checked
    // here.
    const float growing = refs.fillImage->SizeAlong(Axis::Horizontal);
    EXPECT_GT(growing, 0.0f);
    EXPECT_LE(growing, refs.maxWidth);
    session->StepSeconds(1.5f);
    EXPECT_EQ(refs.multiplierText->text, "2X");
    // Once the hold is over the width follows the progress again. The tween must be gone by then,
    // or two writers would compete for the same width.
    EXPECT_NEAR(refs.fillImage->SizeAlong(Axis::Horizontal),
                refs.maxWidth * Stars().starsMultiplierProgress / 100.0f, 0.01f);
    EXPECT_FALSE(session->Scene().Tweens().IsTweening(refs.fillImage));
}

}  // namespace
}  // namespace game::testing
