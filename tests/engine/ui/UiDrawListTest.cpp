/*
 * Checks the flat list of draw entries that UiDrawList builds from the scenes it is given: which
 * components get in, in what order, and with what look (tint, alpha, clip). The fixture builds one
 * canvas tree in its constructor, and its tests change that tree through the components, step
 * frames and take the list anew. The last test sets up two scenes of its own to check the order
 * between canvases.
 */
#include "UiTestScene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Turns the entries into their objects' scene paths, in list order, so that one comparison checks
// both what is listed and where it stands.
std::vector<std::string> Paths(const std::vector<UiDrawList::Entry>& entries) {
    std::vector<std::string> paths;
    for (const auto& e : entries) {
        paths.push_back(e.component->gameObject().Path());
    }
    return paths;
}

// A board under a shade, a burst and a panel over the shade: the order the renderer draws them in,
// with the looks the views, buttons and masks above them give.
class UiDrawListTest : public ::testing::Test {
protected:
    // The order of creation matters: siblings are drawn in the order they are made here, so Board,
    // Shade, Burst and Panel lie one over the other.
    UiDrawListTest() {
        board = &ui.Element("Board", nullptr, {0.5f, 0.5f}, {600, 600});
        board->AddComponent<Image>();
        auto& label = ui.Element("Text", board, {0.5f, 0.5f}, {200, 80});
        label.AddComponent<Label>().text = "Board";
        shade = &ui.Element("Shade", nullptr, {0.5f, 0.5f}, {1080, 1920});
        shade->AddComponent<Image>();
        shadeView = &shade->AddComponent<View>();
        shadeView->animation = ViewAnimation::Fade;
        // Inactive and never shown, so there is no fade to draw and the first list has no entry
        // for it.
        shade->SetActive(false);
        auto& burst = ui.Element("Burst", nullptr, {0.5f, 0.7f}, {10, 10});
        effect = &burst.AddComponent<ParticleEffect>(ParticleBurstSettings{});
        auto& button = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {400, 200});
        button.AddComponent<Image>();
        panelButton = &button.AddComponent<Button>();
        panelButton->interactable = false;
        auto& list = ui.Element("List", &button, {0.5f, 0.5f}, {100, 100});
        list.AddComponent<RectMask>();
        // The row is 300 wide on a list 100 wide, so a clip width of 100 can only come from the
        // mask.
        ui.Element("Row", &list, {0.5f, 0.5f}, {300, 40}).AddComponent<Image>();
    }
    // Lists the scene as it stands at the call; a test that changes or steps the scene has to call
    // it again.
    std::vector<UiDrawList::Entry> Entries() { return UiDrawList::Of({&ui.scene}); }

    testing::UiTestScene ui;
    GameObject* board;
    GameObject* shade;
    View* shadeView;
    ParticleEffect* effect;
    Button* panelButton;
};

TEST_F(UiDrawListTest, LaterSiblingsAndChildrenComeLaterAndAHiddenViewIsLeftOut) {
    // List is absent because a mask alone draws nothing, and Panel stands here once although it
    // has an image and a button.
    EXPECT_EQ(Paths(Entries()), (std::vector<std::string>{"Canvas/Board", "Canvas/Board/Text", "Canvas/Burst",
                                                          "Canvas/Panel", "Canvas/Panel/List/Row"}));
    shadeView->Show();
    for (int i = 0; i < 30; ++i) {
        ui.Step();
    }
    const auto shown = Entries();
    // Board is 0 and its Text 1, so the shade comes at 2; asserted because shown[2] is read below.
    ASSERT_EQ(UiDrawList::IndexOf(shown, "Canvas/Shade"), 2);
    EXPECT_LT(UiDrawList::IndexOf(shown, "Canvas/Shade"), UiDrawList::IndexOf(shown, "Canvas/Burst"))
        << "the burst lies over the shade";
    EXPECT_FLOAT_EQ(shown[2].look.alpha, 1.0f);

    // A hidden view still draws while it fades out, fainter frame by frame.
    shadeView->Hide();
    ui.Step();
    const auto fading = Entries();
    const int at = UiDrawList::IndexOf(fading, "Canvas/Shade");
    // IndexOf gives -1 for a path that is not listed, which must not reach the cast to size_t
    // below.
    ASSERT_GE(at, 0);
    EXPECT_LT(fading[static_cast<size_t>(at)].look.alpha, 1.0f);
    for (int i = 0; i < 30; ++i) {
        ui.Step();
    }
    EXPECT_EQ(UiDrawList::IndexOf(Entries(), "Canvas/Shade"), -1);
}

TEST_F(UiDrawListTest, ButtonsTintWhatLiesOnThemAndMasksClipTheirChildren) {
    const auto entries = Entries();
    const auto& panel = entries[static_cast<size_t>(UiDrawList::IndexOf(entries, "Canvas/Panel"))];
    const auto& row = entries[static_cast<size_t>(UiDrawList::IndexOf(entries, "Canvas/Panel/List/Row"))];
    // A button that takes no click draws in its disabled colour, and so does what lies on it.
    EXPECT_EQ(panel.look.tint, glm::vec4(glm::vec3(panelButton->disabledColor), 1.0f));
    // The disabled colour is split: its rgb becomes the tint, whose fourth part stays 1, and its a
    // goes to the look's alpha.
    EXPECT_FLOAT_EQ(panel.look.alpha, panelButton->disabledColor.a);
    EXPECT_EQ(row.look.tint, panel.look.tint);
    EXPECT_FLOAT_EQ(row.look.alpha, panel.look.alpha);
    // The mask is on the panel's child, so it clips what lies below it in the tree and not the
    // panel.
    EXPECT_FALSE(panel.look.clipped);
    ASSERT_TRUE(row.look.clipped);
    EXPECT_NEAR(row.look.clip.Size().x, 100.0f, 1e-3f) << "clipped to the mask's rect, not the row's";
}

// Canvases are drawn from the lowest sort order up, whichever scene holds them.
TEST(UiDrawListScenesTest, CanvasesOfAllScenesGoByTheirSortOrder) {
    testing::UiTestScene top;
    testing::UiTestScene bottom;
    top.canvas->sortOrder = 10;
    top.Element("Over", nullptr, {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();
    bottom.Element("Under", nullptr, {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();
    // The scene with the higher sort order is passed first, so the expected order cannot come from
    // the order of the arguments.
    const auto entries = UiDrawList::Of({&top.scene, &bottom.scene});
    EXPECT_EQ(Paths(entries), (std::vector<std::string>{"Canvas/Under", "Canvas/Over"}));
    // Both canvases have the path "Canvas", so the pointer is what tells them apart.
    EXPECT_EQ(entries[0].canvas, bottom.canvas);
}

}  // namespace
}  // namespace engine
