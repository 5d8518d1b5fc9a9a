/*
 * Tests which UI element lies under a point and what pointer input then does with it. The fixture
 * builds a small canvas scene and counts button clicks through subscriptions. Some tests ask the
 * raycaster directly, while others send presses, moves and releases, or click by object path, and
 * look at the counters, the pressed state and whether the UI has captured the pointer. Points are
 * written in canvas units and turned into screen points by the scene helper.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Two overlapping buttons on a panel: Back (created first) and Front over its right half.
class HitTest : public ::testing::Test {
protected:
    // On the 1080 by 1920 canvas the panel spans 140 to 940 across and 560 to 1360 up. Back spans
    // 340 to 740 and Front 540 to 740 across, both from 860 to 1060 up. The points used in the
    // tests depend on these numbers.
    HitTest() {
        panel = &ui.Element("Panel", nullptr, {0.5f, 0.5f}, {800, 800});
        panel->AddComponent<Image>();
        back = &ui.Element("Back", panel, {0.5f, 0.5f}, {400, 200});
        back->AddComponent<Image>();
        backButton = &back->AddComponent<Button>();
        front = &ui.Element("Front", panel, {0.5f, 0.5f}, {200, 200}, {100, 0});
        front->AddComponent<Image>();
        frontButton = &front->AddComponent<Button>();
        subscriptions[0] = backButton->OnClick.Subscribe([this] { ++backClicks; });
        subscriptions[1] = frontButton->OnClick.Subscribe([this] { ++frontClicks; });
    }

    GameObject* HitAt(glm::vec2 canvasPoint) const {
        return UiRaycaster::Raycast(ui.scene, ui.Screen(canvasPoint));
    }

    // Declared first, so it is destroyed last and outlives the subscriptions to buttons in its
    // scene.
    testing::UiTestScene ui;
    GameObject* panel;
    GameObject* back;
    GameObject* front;
    Button* backButton;
    Button* frontButton;
    Subscription subscriptions[2];
    int backClicks = 0;
    int frontClicks = 0;
    const glm::vec2 overlap{640, 960};  // inside both buttons
    const glm::vec2 backOnly{400, 960};
};

TEST_F(HitTest, TheTopmostElementUnderThePointTakesIt) {
    EXPECT_EQ(HitAt(overlap), front);
    EXPECT_EQ(HitAt(backOnly), back);
    // Inside the panel but above both buttons, which end at 1060.
    EXPECT_EQ(HitAt({540, 1300}), panel);
    EXPECT_EQ(HitAt({10, 10}), nullptr);
}

// Each switch on Front is set back before the next is tried, so a single cause explains each fall
// through to Back.
TEST_F(HitTest, InactiveAndDisabledGraphicsAreNotHit) {
    front->SetActive(false);
    EXPECT_EQ(HitAt(overlap), back);
    front->SetActive(true);
    front->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt(overlap), back);
    front->GetComponent<Image>()->SetEnabled(true);
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt(overlap), back);
    // A deactivated parent takes its whole subtree out.
    panel->SetActive(false);
    EXPECT_EQ(HitAt(backOnly), nullptr);
}

TEST_F(HitTest, APointerTapClicksOnlyTheTopmostButton) {
    ui.Tap(ui.Screen(overlap));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    ui.Tap(ui.Screen(backOnly));
    EXPECT_EQ(backClicks, 1);
}

// Not being interactable does not make a button transparent to the pointer: the press is still
// taken by Front, so Back gets no click either.
TEST_F(HitTest, ADisabledButtonStillCoversWhatIsBehindItAndTakesNoClick) {
    frontButton->interactable = false;
    ui.Press(ui.Screen(overlap));
    EXPECT_TRUE(ui.runtime.input.PointerCapturedByUi()) << "the press landed on UI: the board must ignore it";
    EXPECT_FALSE(frontButton->IsPressed());
    ui.Release();
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(ui.system->ClickPath("Canvas/Panel/Front"));
}

// Capture lasts from a press that lands on UI until its release; a press on empty canvas never
// begins it.
TEST_F(HitTest, APressOffTheUiLeavesThePointerToTheBoard) {
    ui.Press(ui.Screen({10, 10}));
    EXPECT_FALSE(ui.runtime.input.PointerCapturedByUi());
    ui.Release();
    ui.Press(ui.Screen(backOnly));
    EXPECT_TRUE(ui.runtime.input.PointerCapturedByUi());
    EXPECT_TRUE(backButton->IsPressed());
    ui.Release();
    EXPECT_FALSE(ui.runtime.input.PointerCapturedByUi());
    EXPECT_FALSE(backButton->IsPressed());
}

TEST_F(HitTest, AReleaseAwayFromThePressedButtonIsNoClick) {
    ui.Press(ui.Screen(backOnly));
    // Still on the panel but above Back, so press and release hit different elements.
    ui.MoveTo(ui.Screen({540, 1300}));
    ui.Release();
    EXPECT_EQ(backClicks, 0);
}

// A click by path succeeds only if the hit test at that spot reaches the named object. Back's
// centre is at 540, which is also Front's left edge, so the refusal relies on that edge belonging
// to Front.
TEST_F(HitTest, ClickByPathGoesThroughTheSameHitTest) {
    EXPECT_TRUE(ui.system->ClickPath("Canvas/Panel/Front"));
    EXPECT_EQ(frontClicks, 1);
    // Back's centre lies under Front: a click there reaches Front, not Back, so it is refused.
    EXPECT_FALSE(ui.system->ClickPath("Canvas/Panel/Back"));
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(ui.system->ClickPath("Canvas/Panel/Nothing"));
    front->SetActive(false);
    // The static form needs only the scene, not the scene's input system object.
    EXPECT_TRUE(UiInputSystem::ClickPath(ui.scene, "Canvas/Panel/Back"));
    EXPECT_EQ(backClicks, 1);
    // A script's click leaves the pointer as it was.
    EXPECT_FALSE(ui.runtime.input.PointerCapturedByUi());
}

TEST_F(HitTest, ACircleIsHitOnlyInsideItsRound) {
    auto& round = ui.Element("Round", nullptr, {0.5f, 0.2f}, {200, 200});
    round.AddComponent<Image>().shape = ImageShape::Circle;
    const glm::vec2 centre(540, 384);
    // The radius is 100, so 90 to the side is inside, while 90 along both axes is about 127 from
    // the centre.
    EXPECT_EQ(HitAt(centre + glm::vec2(90, 0)), &round);
    EXPECT_NE(HitAt(centre + glm::vec2(90, 90)), &round);  // the rect's corner, outside the circle
}

TEST_F(HitTest, AMaskClipsHitsOfItsChildren) {
    panel->AddComponent<RectMask>();
    // Centred on the panel's right edge at 940, so it spans 840 to 1040. The point at 900 is
    // inside the mask; the one at 1000 is on the element but cut off.
    auto& sticking = ui.Element("Sticking", panel, {1, 0.5f}, {200, 100});  // half outside the panel
    sticking.AddComponent<Image>();
    EXPECT_EQ(HitAt({900, 960}), &sticking);
    EXPECT_EQ(HitAt({1000, 960}), nullptr);
}

// Both squares cover the same centre point, so only the canvas order decides. Raising the first
// canvas from below 10 to 20 turns the result round, which shows that the order is read at the
// time of the raycast.
TEST(HitTestCanvases, TheCanvasWithTheHigherSortOrderLiesOnTop) {
    testing::UiTestScene ui;
    auto& low = ui.Element("Low", nullptr, {0.5f, 0.5f}, {300, 300});
    low.AddComponent<Image>();
    auto& overlay = ui.scene.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().sortOrder = 10;
    auto& high = ui.scene.CreateObject("High", &overlay);
    high.AddComponent<RectTransform>().sizeDelta = {300, 300};
    high.AddComponent<Image>();
    EXPECT_EQ(UiRaycaster::Raycast(ui.scene, ui.Screen({540, 960})), &high);
    ui.canvas->sortOrder = 20;
    EXPECT_EQ(UiRaycaster::Raycast(ui.scene, ui.Screen({540, 960})), &low);
}

}  // namespace
}  // namespace engine
