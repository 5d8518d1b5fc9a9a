#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::UiTestScene;

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

struct AspectCase {
    glm::ivec2 screen;
    float scale;       // pixels per canvas unit with match 0.5
    glm::vec2 canvas;  // canvas size in units
};

class LayoutAtAspect : public ::testing::TestWithParam<AspectCase> {};

// The same layout on the reference portrait screen and on wider and taller ones: stretched panels
// fill the canvas, corner-anchored elements keep their size and their distance to their corner.
TEST_P(LayoutAtAspect, AnchorsFollowTheCanvas) {
    const AspectCase c = GetParam();
    UiTestScene ui(c.screen);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-3f);
    EXPECT_NEAR(ui.canvas->Size().x, c.canvas.x, 0.5f);
    EXPECT_NEAR(ui.canvas->Size().y, c.canvas.y, 0.5f);
    const glm::vec2 canvas = ui.canvas->Size();

    auto& panel = ui.Element("Panel", nullptr, {0, 0}, {-40, -40});
    panel.GetComponent<RectTransform>()->anchorMax = {1, 1};
    ExpectRect(panel.GetComponent<RectTransform>()->CanvasRect(), {20, 20}, canvas - glm::vec2(20));

    // Bottom-right corner, pivot at its own bottom-right, 30 units in from both edges.
    auto& corner = ui.Element("Corner", &panel, {1, 0}, {200, 100}, {-30, 30});
    corner.GetComponent<RectTransform>()->pivot = {1, 0};
    ExpectRect(corner.GetComponent<RectTransform>()->CanvasRect(), {canvas.x - 20 - 30 - 200, 50},
               {canvas.x - 50, 150});

    // A top strip: stretched across, fixed height, under the top edge.
    auto& strip = ui.Element("Strip", nullptr, {0, 1}, {0, 160});
    auto* stripRect = strip.GetComponent<RectTransform>();
    stripRect->anchorMax = {1, 1};
    stripRect->pivot = {0.5f, 1.0f};
    ExpectRect(stripRect->CanvasRect(), {0, canvas.y - 160}, canvas);

    // On screen, the corner element's pixels scale with the canvas.
    const Rect screen = corner.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(screen.Size().x, 200.0f * c.scale, 0.05f);
    EXPECT_NEAR(screen.max.y, static_cast<float>(c.screen.y) - 50.0f * c.scale, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtAspect,
                         ::testing::Values(AspectCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                           AspectCase{{540, 960}, 0.5f, {1080, 1920}},
                                           // 3:4, a tablet: wider than the reference.
                                           AspectCase{{1440, 1920}, 1.1547005f, {1247.1, 1662.8}},
                                           // 9:19.5, a tall phone.
                                           AspectCase{{1080, 2340}, 1.1040113f, {978.3, 2119.5}}));

// A canvas that keeps the reference width on narrower screens: a tall phone gets the reference's
// width and more height; the reference shape and wider screens blend as before.
TEST(Canvas, MatchingTheWidthWhenNarrowerKeepsTheReferenceWidthOnTallScreens) {
    const struct {
        glm::ivec2 screen;
        glm::vec2 canvas;
    } cases[] = {
        {{1080, 2340}, {1080.0f, 2340.0f}},  // 9:19.5
        {{400, 1000}, {1080.0f, 2700.0f}},   // taller still
        {{540, 960}, {1080.0f, 1920.0f}},    // the reference shape: no change
        {{1440, 1920}, {1247.1f, 1662.8f}},  // 3:4 blends width and height
    };
    for (const auto& c : cases) {
        UiTestScene ui(c.screen);
        ui.canvas->matchWidthWhenNarrower = true;
        EXPECT_NEAR(ui.canvas->Size().x, c.canvas.x, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(ui.canvas->Size().y, c.canvas.y, 0.5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(Canvas, ScreenAndCanvasPointsRoundTrip) {
    UiTestScene ui({1440, 1920});
    const glm::vec2 screen(100.0f, 300.0f);
    const glm::vec2 canvas = ui.canvas->ScreenToCanvas(screen);
    // y turns up: a point near the top of the screen is near the top of the canvas.
    EXPECT_GT(canvas.y, ui.canvas->Size().y * 0.8f);
    const glm::vec2 back = ui.canvas->CanvasToScreen(canvas);
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
}

TEST(RectTransform, ScaleShrinksTheElementAndItsChildrenAboutThePivot) {
    UiTestScene ui;
    auto& popup = ui.Element("Popup", nullptr, {0.5f, 0.5f}, {400, 200});
    auto& button = ui.Element("Button", &popup, {1, 1}, {100, 50});
    button.GetComponent<RectTransform>()->pivot = {1, 1};
    popup.transform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    // The popup shrinks about its centre (540, 960) ...
    ExpectRect(popup.GetComponent<RectTransform>()->CanvasRect(), {440, 910}, {640, 1010});
    // ... and its child shrinks with it, staying in its top-right corner.
    ExpectRect(button.GetComponent<RectTransform>()->CanvasRect(), {590, 985}, {640, 1010});
}

TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    UiTestScene ui;
    auto& bar = ui.Element("Bar", nullptr, {0.5f, 0.5f}, {700, 60});
    auto& fill = ui.Element("Fill", &bar, {0, 0}, {0, 0});
    auto* rect = fill.GetComponent<RectTransform>();
    rect->anchorMax = {0.5f, 1.0f};  // spans half the bar's width already
    rect->pivot = {0, 0.5f};
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 500.0f - 350.0f);
    EXPECT_NEAR(rect->SizeAlong(RectTransform::Axis::Horizontal), 500.0f, 1e-3f);
    EXPECT_NEAR(rect->CanvasRect().min.x, 540.0f - 350.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
