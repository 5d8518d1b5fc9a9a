/*
 * Tests dragging, limits, gliding and click handling of a scroll view through simulated pointer
 * input. The fixture builds list, viewport, content and a button row, and the tests read the
 * content's anchored position after drags and further steps. That position grows as the content
 * moves up.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A vertical list 400 tall showing content 1200 tall, with a button on its first row.
class ScrollViewTest : public ::testing::Test {
protected:
    // The list spans 760 to 1160 up the canvas, and the row takes the top 100 of it, from 1060 to
    // 1160. Content hangs from the viewport's top edge, so position 0 shows its beginning.
    ScrollViewTest() {
        auto& list = ui.Element("List", nullptr, {0.5f, 0.5f}, {600, 400});
        list.AddComponent<Image>();
        view = &list.AddComponent<ScrollView>();
        auto& viewport = ui.Element("Viewport", &list, {0, 0}, {0, 0});
        viewport.GetComponent<RectTransform>()->anchorMax = {1, 1};
        viewport.AddComponent<RectMask>();
        auto& content = ui.Element("Content", &viewport, {0.5f, 1.0f}, {600, 1200});
        content.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
        auto& row = ui.Element("Row", &content, {0.5f, 1.0f}, {600, 100}, {0, -50});
        row.AddComponent<Image>();
        button = &row.AddComponent<Button>();
        clicks = button->OnClick.Subscribe([this] { ++clicked; });
        ui.Step();
    }
    float ContentY() { return view->Content()->anchoredPosition.y; }

    testing::UiTestScene ui;
    ScrollView* view;
    Button* button;
    Subscription clicks;
    int clicked = 0;
};

TEST_F(ScrollViewTest, ADragScrollsAlongItsAxisOnly) {
    // The pointer also moves 60 sideways, which must not reach the content.
    ui.Drag(ui.Screen({540, 900}), ui.Screen({600, 1100}));
    EXPECT_NEAR(ContentY(), 200.0f, 25.0f);
    EXPECT_FLOAT_EQ(view->Content()->anchoredPosition.x, 0.0f);
}

TEST_F(ScrollViewTest, TheContentStaysOverTheViewport) {
    ui.Drag(ui.Screen({540, 1100}), ui.Screen({540, 800}));  // down: past the top already
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    // A pull of 1200 is more than the 800 available, so the limit has to stop it.
    ui.Drag(ui.Screen({540, 800}), ui.Screen({540, 2000}), 20);
    for (int i = 0; i < 120; ++i) {
        ui.Step();
    }
    EXPECT_FLOAT_EQ(ContentY(), 800.0f) << "1200 of content over a 400 viewport moves 800 at most";
}

TEST_F(ScrollViewTest, AReleasedFlingGlidesOnAndStops) {
    ui.Drag(ui.Screen({540, 800}), ui.Screen({540, 900}), 4);
    const float released = ContentY();
    // No pointer input from here on, so further movement comes from the glide alone.
    ui.Step();
    ui.Step();
    EXPECT_GT(ContentY(), released);
    for (int i = 0; i < 300; ++i) {
        ui.Step();
    }
    const float settled = ContentY();
    ui.Step();
    EXPECT_FLOAT_EQ(ContentY(), settled);
}

TEST_F(ScrollViewTest, DraggingOffAButtonTakesItsClick) {
    const glm::vec2 onRow = ui.Screen({540, 1110});
    ui.Tap(onRow);
    EXPECT_EQ(clicked, 1);
    // Screen y runs downwards, so -100 drags up the canvas. The press began on the button, but
    // once it turns into a drag it must neither click nor leave the button pressed.
    ui.Drag(onRow, onRow + glm::vec2(0, -100));
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
}  // namespace engine
