/*
 * Checks how the hint button looks and behaves: the count or plus sign, when it is hidden, when it
 * can be pressed, and how it shakes. The tests start a level with edited hint settings, change the
 * tray, the count or the level state, and read the button's view references. Several checks follow
 * a change with no frame in between, so they also require the view to be refreshed within the call
 * that made the change.
 */
#include "game/hints/HintsTestFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"

namespace game::testing {

class HintViewsTest : public HintsTest {
protected:
    static void SixGroups(GameData& data) { data.levels.startLevels[0] = data.levels.cycledLevels[1]; }
    bool ButtonShown() { return Hints().hintsAtLevelViewRefs.view->gameObject().ActiveSelf(); }
    void OpenExtraPlace() {
        // The ending has to be set before the tap that starts the ad. The frames after it give the
        // ad time to finish and the place time to open.
        Network().SetEnding(engine::LocalAdService::Ending::Watched);
        TapOpenPlace();
        session->StepFrames(3);
        ASSERT_TRUE(PlaceOpened());
    }
};

TEST_F(HintViewsTest, TheButtonShowsTheCountOrAPlusSign) {
    StartLevel();
    const auto& refs = Hints().hintsAtLevelViewRefs;
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(refs.countText->text, "3");
    EXPECT_TRUE(refs.nonZeroHintsObj->ActiveSelf());
    EXPECT_FALSE(refs.plusObj->ActiveSelf());
    // Takes the three granted hints down to 0. The text and both objects must already have
    // switched when the call returns.
    Hints().AddHintsCount(-3, true);
    EXPECT_EQ(refs.countText->text, "0");
    EXPECT_FALSE(refs.nonZeroHintsObj->ActiveSelf());
    EXPECT_TRUE(refs.plusObj->ActiveSelf());
}

TEST_F(HintViewsTest, BelowTheFirstLevelWithHintsTheButtonStaysHiddenForTheWholeLevel) {
    StartLevel([](GameData& data) { data.hints.firstLevelWithHints = 2; });
    EXPECT_FALSE(ButtonShown());
    // Taps and a changed count are moments at which the button might be refreshed, and neither may
    // bring it back on a level below the limit.
    TapGroups({0, 0});
    Hints().AddHintsCount(1, true);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HintViewsTest, TheButtonHidesOutsideARunningLevel) {
    StartLevel();
    ASSERT_TRUE(ButtonShown());
    // Hiding is checked with no step in between, while continuing gets one frame before the button
    // must be back.
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_FALSE(ButtonShown());
    Levels().ContinueClassic();
    session->Step();
    EXPECT_TRUE(ButtonShown());
}

// Seven opened places with six items: whether a hint can help depends on a pair being there.
struct SevenPlacesCase {
    const char* name;
    std::vector<int> taps;
    bool interactable;
};

class HintButtonSevenPlacesTest : public HintViewsTest,
                                  public ::testing::WithParamInterface<SevenPlacesCase> {};

TEST_P(HintButtonSevenPlacesTest, OneFreePlaceNeedsAPair) {
    StartLevel(SixGroups);
    // Opened before the taps, because six singles would otherwise fill all six places.
    OpenExtraPlace();
    TapGroups(GetParam().taps);
    ASSERT_EQ(TrayGroups().size(), 6u);
    // One of seven places is free. AABBCD has a pair that needs one item, so a hint fits; in
    // ABCDEF each group needs two, so it does not.
    EXPECT_EQ(HintBtn().interactable, GetParam().interactable);
}

INSTANTIATE_TEST_SUITE_P(Trays, HintButtonSevenPlacesTest,
                         ::testing::Values(SevenPlacesCase{"AABBCD", {0, 0, 1, 1, 2, 3}, true},
                                           SevenPlacesCase{"ABCDEF", {0, 1, 2, 3, 4, 5}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HintViewsTest, OpeningTheExtraPlaceRefreshesTheButtonAtOnce) {
    StartLevel(SixGroups);
    // Five singles leave one of six places free, one too few for a hint. The extra place makes it
    // two, enough to finish a single, and no item moves in between to cause the refresh.
    TapGroups({0, 1, 2, 3, 4});
    ASSERT_FALSE(HintBtn().interactable);
    OpenExtraPlace();
    EXPECT_TRUE(HintBtn().interactable);
}

TEST_F(HintViewsTest, AMatchPutsOffTheShakeAndAChangeOfTheShownCountRestartsTheFirstWait) {
    StartLevel([](GameData& data) {
        data.hints.hintShakeDelay = 30.0f;
        data.hints.hintShakeDisabledDuration = 12.0f;
    });
    session->StepSeconds(5.0f);
    // StartLevel itself uses about 3 s of the wait, and 5 s are stepped here, so about 22 of the
    // 30 s remain.
    EXPECT_NEAR(Hints().hintShakeDelay, 30.0f - 5.0f - 3.0f, 0.1f);
    TapGroups({0, 0, 0});
    // The match replaces the remaining 22 s with 12 s instead of adding to it. The lower bound
    // allows for the time that TapGroups spends settling.
    EXPECT_LE(Hints().hintShakeDelay, 12.0f);
    EXPECT_GT(Hints().hintShakeDelay, 10.0f);
    Hints().AddVisibleHintsCount(1);
    // Compared without stepping a frame, so the wait must be back at its full 30 s.
    EXPECT_FLOAT_EQ(Hints().hintShakeDelay, 30.0f);
}

TEST_F(HintViewsTest, FiftyOverlappingShakesLeaveTheButtonAtRest) {
    StartLevel([](GameData& data) {
        data.hints.hintShakeDelay = 3.5f;  // the first shake after the level has settled
        data.hints.hintShakeDisabledDuration = 0.1f;
        data.hints.hintShakeDuration = 0.35f;  // each shake is cut short by the next one
        data.hints.hintShakePower = 40.0f;
        data.hints.hintRotationPower = 30.0f;
    });
    engine::Transform& hint = *Hints().hintsAtLevelViewRefs.hint;
    // Taken after StartLevel and before the first shake. A later reading could catch the button in
    // mid-shake and make that the rest position.
    const glm::vec3 rest = hint.LocalPosition();
    const glm::quat restRotation = hint.LocalRotation();
    float farthest = 0.0f;
    // About 0.5 s of the first wait is left, then a shake starts every 0.1 s, roughly 55 in all.
    // Each lasts 0.35 s, so several would overlap if the older ones were not cut short.
    for (int frame = 0; frame < 60 * 6; ++frame) {  // 6 s: more than 50 shakes
        session->Step();
        farthest = std::max(farthest, glm::distance(hint.LocalPosition(), rest));
    }
    EXPECT_GT(farthest, 1.0f) << "the button shook";
    // The limit is one and a half times the power of a single shake, 60 units. Shakes starting
    // from an already shifted position would drift beyond it.
    EXPECT_LE(farthest, 40.0f * 1.5f) << "shakes did not add up";
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_FALSE(ButtonShown());
    EXPECT_LT(glm::distance(hint.LocalPosition(), rest), 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(hint.LocalRotation(), restRotation)), 1.0f, 1e-5f);
    // A shake still running after the button was hidden would move it away from rest during this
    // second.
    session->StepSeconds(1.0f);
    EXPECT_LT(glm::distance(hint.LocalPosition(), rest), 1e-4f);
}

TEST_F(HintViewsTest, TheSameSeedShakesTheSameWay) {
    const auto path = [this] {
        StartLevel([](GameData& data) {
            data.hints.hintShakeDelay = 0.1f;
            data.hints.hintShakePower = 40.0f;
        });
        std::vector<glm::vec3> positions;
        for (int frame = 0; frame < 40; ++frame) {
            session->Step();
            positions.push_back(Hints().hintsAtLevelViewRefs.hint->LocalPosition());
        }
        // Ends the first session before the next one is built, so both runs start from the same
        // state.
        session.reset();
        return positions;
    };
    // The positions are compared exactly, without a tolerance, so any difference in the random
    // numbers or in the timing shows up.
    EXPECT_EQ(path(), path());
}

}  // namespace game::testing
