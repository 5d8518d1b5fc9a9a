// A UI element stands where its transform moves, turns and scales it, and its children go along:
// the frames the renderer draws with and the hit test reads.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::UiTestScene;

void ExpectPoint(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

class TurnedFrameTest : public ::testing::Test {
protected:
    TurnedFrameTest() {
        // A 200 x 100 panel at the canvas centre (540, 960), with a 20 x 20 knob on its right edge.
        panel = &ui.Element("Panel", nullptr, {0.5f, 0.5f}, {200, 100});
        knob = &ui.Element("Knob", panel, {1.0f, 0.5f}, {20, 20});
    }
    glm::vec2 KnobCentre() { return RectTransform::FrameOf(*knob).CanvasCenter(); }

    UiTestScene ui;
    GameObject* panel = nullptr;
    GameObject* knob = nullptr;
};

TEST_F(TurnedFrameTest, AnUntouchedTransformLeavesTheLayoutAsItIs) {
    ExpectPoint(KnobCentre(), {640, 960});
    EXPECT_FLOAT_EQ(RectTransform::FrameOf(*knob).rotation, 0.0f);
}

TEST_F(TurnedFrameTest, TheTransformPositionMovesTheElementAndItsChildren) {
    panel->transform().SetLocalPosition({100, -50, 0});
    ExpectPoint(RectTransform::FrameOf(*panel).CanvasCenter(), {640, 910});
    ExpectPoint(KnobCentre(), {740, 910});
    const Rect knobRect = knob->GetComponent<RectTransform>()->CanvasRect();
    ExpectPoint(knobRect.min, {730, 900});
}

struct TurnCase {
    const char* name;
    float turn;          // the panel's z turn, degrees counter-clockwise
    float scale;         // the panel's uniform scale
    glm::vec2 move;      // the panel's transform position
    glm::vec2 knob;      // where the knob's centre lands
    glm::vec2 knobSize;  // the knob's bounds on the canvas
};

class TurnedPanelTest : public TurnedFrameTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedPanelTest, ChildrenTurnAboutTheParentsPivotAndKeepTheTurn) {
    const TurnCase& c = GetParam();
    panel->transform().SetLocalEulerAngles({0, 0, c.turn});
    panel->transform().SetLocalScale({c.scale, c.scale, 1});
    panel->transform().SetLocalPosition({c.move, 0});
    const auto frame = RectTransform::FrameOf(*knob);
    ExpectPoint(frame.CanvasCenter(), c.knob);
    EXPECT_NEAR(std::remainder(frame.rotation - c.turn, 360.0f), 0.0f, 1e-3f)
        << "the renderer turns the knob's quad by this";
    const Rect bounds = knob->GetComponent<RectTransform>()->CanvasRect();
    ExpectPoint(bounds.Size(), c.knobSize);
    ExpectPoint(bounds.Center(), c.knob);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPanelTest,
    ::testing::Values(
        TurnCase{"QuarterTurn", 90.0f, 1.0f, {0, 0}, {540, 1060}, {20, 20}},
        TurnCase{"HalfTurn", 180.0f, 1.0f, {0, 0}, {440, 960}, {20, 20}},
        TurnCase{"BackQuarterTurn", -90.0f, 1.0f, {0, 0}, {540, 860}, {20, 20}},
        TurnCase{"TurnedScaledAndMoved", 90.0f, 2.0f, {10, 20}, {550, 1180}, {40, 40}},
        TurnCase{"EighthTurn", 45.0f, 1.0f, {0, 0}, {540 + 70.7107f, 960 + 70.7107f}, {28.2843f, 28.2843f}}),
    [](const auto& c) { return c.param.name; });

TEST_F(TurnedFrameTest, AChildsOwnTurnAddsToItsParents) {
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    knob->transform().SetLocalEulerAngles({0, 0, 15});
    EXPECT_NEAR(RectTransform::FrameOf(*knob).rotation, 45.0f, 1e-3f);
    // The knob turns about its own centre: its centre stays where the panel's turn put it.
    knob->transform().SetLocalEulerAngles({0, 0, 0});
    const glm::vec2 unturned = KnobCentre();
    knob->transform().SetLocalEulerAngles({0, 0, 15});
    ExpectPoint(KnobCentre(), unturned);
}

}  // namespace
}  // namespace engine
