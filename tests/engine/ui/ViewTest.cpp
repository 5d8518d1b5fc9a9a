/*
 * Checks that a View switches its object on and off at once, while its look (alpha, scale, whether
 * it is drawn) follows over the animation's duration as frames are stepped. The fixture counts the
 * shown and hidden events. Time moves only through Seconds, so calls with no Seconds between them
 * fall within the same frame.
 */
#include "UiTestScene.h"
#include "engine/ui/View.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        object = &ui.Element("Popup", nullptr, {0.5f, 0.5f}, {400, 400});
        view = &object->AddComponent<View>();
        view->animationDuration = 0.2f;
        object->SetActive(false);
        shown = view->OnShown.Subscribe([this] { ++shownCount; });
        hidden = view->OnHidden.Subscribe([this] { ++hiddenCount; });
    }
    // Steps whole frames, 60 to the second; the added 0.5 rounds to the nearest, so 0.15 gives 9
    // frames even if the product comes out just below 9.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) {
            ui.Step();
        }
    }

    // Declared before the subscriptions and so destroyed after them: the view they listen to is
    // still there when they go.
    testing::UiTestScene ui;
    GameObject* object;
    View* view;
    Subscription shown, hidden;
    int shownCount = 0, hiddenCount = 0;
};

TEST_F(ViewTest, ShowAndHideSwitchTheObjectAtOnce) {
    view->Show();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(view->IsShown());
    view->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(view->IsShown());
    // No frame was stepped, so both events were raised inside the calls themselves.
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(hiddenCount, 1);
}

TEST_F(ViewTest, AShownViewGrowsAndFadesIn) {
    view->Show();
    const auto start = view->CurrentLook();
    EXPECT_LT(start.alpha, 0.05f);
    EXPECT_LT(start.scale, 0.9f);
    Seconds(0.1f);
    const auto middle = view->CurrentLook();
    EXPECT_GT(middle.alpha, start.alpha);
    EXPECT_LT(middle.alpha, 1.0f);
    // 6 + 9 = 15 frames by now, past the 12 that the 0.2 s animation takes.
    Seconds(0.15f);
    const auto end = view->CurrentLook();
    EXPECT_FLOAT_EQ(end.alpha, 1.0f);
    EXPECT_FLOAT_EQ(end.scale, 1.0f);
    // Showing a view that is already shown does not restart its animation.
    view->Show();
    EXPECT_FLOAT_EQ(view->CurrentLook().alpha, 1.0f);
}

TEST_F(ViewTest, AHiddenViewIsDrawnFadingOutThenNotAtAll) {
    view->Show();
    Seconds(0.3f);
    view->Hide();
    EXPECT_TRUE(view->IsFadingOut());
    Seconds(0.1f);
    const auto look = view->CurrentLook();
    EXPECT_TRUE(look.drawn);
    EXPECT_GT(look.alpha, 0.0f);
    EXPECT_LT(look.alpha, 1.0f);
    Seconds(0.15f);
    EXPECT_FALSE(view->IsFadingOut());
    EXPECT_FALSE(view->CurrentLook().drawn);
}

// One pop-up handing a shade on to the next hides and shows it within a frame: it never left the
// screen, so it neither fades out nor grows in again; a frame later it does.
TEST_F(ViewTest, HiddenAndShownAgainWithinAFrameItKeepsItsLook) {
    view->Show();
    Seconds(0.1f);
    const float halfway = view->CurrentLook().alpha;
    ASSERT_LT(halfway, 1.0f);
    view->Hide();
    view->Show();
    EXPECT_FLOAT_EQ(view->CurrentLook().alpha, halfway) << "the fade-in goes on";
    Seconds(0.2f);
    view->Hide();
    view->Show();
    EXPECT_FLOAT_EQ(view->CurrentLook().alpha, 1.0f);
    EXPECT_FALSE(view->IsFadingOut());
    // Every Show and Hide above raised its event, also those that left the look as it was.
    EXPECT_EQ(shownCount, 3);
    EXPECT_EQ(hiddenCount, 2);

    view->Hide();
    // Three frames into the fade-out the view is still drawn, yet the next Show starts from the
    // beginning and not from the alpha reached.
    Seconds(0.05f);
    view->Show();
    EXPECT_LT(view->CurrentLook().alpha, 0.05f) << "shown again a frame later: it grows in anew";
}

TEST_F(ViewTest, AViewNeverShownHasNothingToFadeOut) {
    view->Hide();
    EXPECT_FALSE(view->IsFadingOut());
    // Without an animation the view has its full alpha at once, with no frame stepped.
    view->animation = ViewAnimation::None;
    view->Show();
    EXPECT_FLOAT_EQ(view->CurrentLook().alpha, 1.0f);
}

}  // namespace
}  // namespace engine
