/*
 * Checks which of two nested scroll views takes a drag that begins on the inner one. The fixture
 * builds a sideways pager with a vertical list on its first page; the tests press, move and
 * release through the UI scene, then read how far each content has moved. A mostly sideways
 * movement has to go to the pager, a mostly vertical or exactly diagonal one to the list. Once
 * handed to the pager, the drag stays there until the release, which clears routeToParent.
 */
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestScene.h"
#include "game/input/ScrollRectUpgraded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::RectTransform;

// A horizontal pager of two pages, 1000 wide each behind a 1000-wide window; on the first page a
// vertical list that shows 500 of its 1500.
class ScrollRouting : public ::testing::Test {
protected:
    ScrollRouting() {
        auto& pager = ui.Element("Pager", nullptr, {0.5f, 0.5f}, {1000, 1000});
        pager.AddComponent<engine::Image>();
        pagerView = &pager.AddComponent<engine::ScrollView>();
        pagerView->horizontal = true;
        pagerView->vertical = false;
        // With inertia off the content stops where the pointer leaves it, so offsets can be
        // compared right after the release.
        pagerView->inertia = false;
        auto& pages = Stretched("Viewport", pager);
        pages.AddComponent<engine::RectMask>();
        auto& strip = ui.Element("Content", &pages, {0, 0.5f}, {2000, 1000});
        // With the pivot on the left edge, like the anchor, offset 0 shows the first page and
        // -1000 the second.
        strip.GetComponent<RectTransform>()->pivot = {0, 0.5f};

        // 0.25 of the 2000-wide strip is 500, the middle of the first page.
        auto& list = ui.Element("List", &strip, {0.25f, 0.5f}, {800, 500});
        list.AddComponent<engine::Image>();
        listView = &list.AddComponent<ScrollRectUpgraded>();
        listView->inertia = false;
        auto& window = Stretched("Viewport", list);
        window.AddComponent<engine::RectMask>();
        auto& rows = ui.Element("Content", &window, {0.5f, 1.0f}, {800, 1500});
        rows.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
        ui.Step();
    }

    engine::GameObject& Stretched(const char* name, engine::GameObject& parent) {
        auto& o = ui.Element(name, &parent, {0, 0}, {0, 0});
        // Anchors on opposite corners and a zero size make the element fill its parent.
        o.GetComponent<RectTransform>()->anchorMax = {1, 1};
        return o;
    }
    glm::vec2 PagerOffset() { return pagerView->Content()->anchoredPosition; }
    glm::vec2 ListOffset() { return listView->Content()->anchoredPosition; }
    // A swipe across the list's centre (canvas point (290, 960)), by a canvas-unit movement.
    void Swipe(glm::vec2 movement) {
        const glm::vec2 start(290, 960);
        ui.Drag(ui.Screen(start), ui.Screen(start + movement), 10);
    }

    engine::testing::UiTestScene ui;
    engine::ScrollView* pagerView;
    ScrollRectUpgraded* listView;
};

TEST_F(ScrollRouting, AHorizontalSwipeOnTheListMovesThePager) {
    Swipe({-300, 40});
    EXPECT_NEAR(PagerOffset().x, -300.0f, 1.0f);
    EXPECT_FLOAT_EQ(ListOffset().y, 0.0f);
    EXPECT_FALSE(listView->routeToParent) << "cleared when the drag ends";
}

TEST_F(ScrollRouting, AVerticalSwipeScrollsTheList) {
    Swipe({40, 300});
    EXPECT_NEAR(ListOffset().y, 300.0f, 1.0f);
    EXPECT_FLOAT_EQ(PagerOffset().x, 0.0f);
}

TEST_F(ScrollRouting, AnEqualDiagonalIsTheListsOwn) {
    Swipe({-200, 200});
    EXPECT_NEAR(ListOffset().y, 200.0f, 1.0f);
    EXPECT_FLOAT_EQ(ListOffset().x, 0.0f) << "the list scrolls only its own axis";
    EXPECT_FLOAT_EQ(PagerOffset().x, 0.0f);
}

TEST_F(ScrollRouting, WhileRoutedTheDragStaysWithThePagerEvenWhenItTurns) {
    const glm::vec2 start(290, 960);
    ui.Press(ui.Screen(start));
    ui.MoveTo(ui.Screen(start + glm::vec2(-100, 0)));
    EXPECT_TRUE(listView->routeToParent);
    // Measured from the press this is 150 sideways and 300 vertical, which would be the list's if
    // the choice were made anew.
    ui.MoveTo(ui.Screen(start + glm::vec2(-150, 300)));
    EXPECT_TRUE(pagerView->IsDragging());
    ui.Release();
    EXPECT_NEAR(PagerOffset().x, -150.0f, 1.0f);
    EXPECT_FLOAT_EQ(ListOffset().y, 0.0f);
    EXPECT_FALSE(pagerView->IsDragging());
}

}  // namespace
}  // namespace game
