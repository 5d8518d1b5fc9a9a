/*
 * Runs whole game sessions and checks where the UI meets the board: the references held by the
 * level hub, the button that must lie over a tray place, which of the two gets a press, and the
 * debug console. Input is put on the runtime first and takes effect when the session steps, so the
 * checks on it come after a step. The screen size is likewise set before the start that builds a
 * session for it.
 */
#include "engine/graphics/CameraComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/DebugConsoleView.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/View.h"
#include "game/GameTestFixture.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GameTest;

TEST_F(GameTest, TheGameUiIsBuiltFromItsLayoutAndBound) {
    Start();
    auto& refs = Levels().refs;
    ASSERT_NE(refs.shade, nullptr);
    EXPECT_FALSE(refs.shade->IsShown());
    ASSERT_NE(refs.openPlaceBtn, nullptr);
    EXPECT_EQ(refs.openPlaceBtn->gameObject().Path(), "Canvas/Board/OpenPlaceBtn");
    EXPECT_FALSE(refs.openPlaceBtn->interactable) << "no ad is ever ready yet";
    ASSERT_NE(refs.debugConsole, nullptr);
    EXPECT_EQ(refs.debugConsole->Path(), "Canvas/DebugConsole");
    EXPECT_NE(session->Scene().Find<engine::UiInputSystem>(), nullptr);
}

TEST_F(GameTest, TheOpenPlaceButtonStandsOnTheExtraPlaceOfTheTray) {
    // Three shapes of screen, 9:16, 3:4 and a taller one, because the button is laid out by the
    // canvas while the place is a point of the scene, and the two could drift apart on another
    // shape.
    for (glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1440, 1920), glm::ivec2(1080, 2340)}) {
        runtime.screen.width = screen.x;
        runtime.screen.height = screen.y;
        Start();
        session->StepFrames(2);
        const auto* extra = Levels().places.back();
        const auto place = session->Query().ScreenPointOf(extra->gameObject());
        ASSERT_TRUE(place) << "the extra place shows on " << screen.x << "x" << screen.y;
        const auto* rect = Levels().refs.openPlaceBtn->gameObject().GetComponent<engine::RectTransform>();
        const glm::vec2 centre = rect->ScreenRect().Center();
        // One pixel either way is allowed: a place at x 540 accepts a button centre from about 539
        // to 541.
        EXPECT_NEAR(centre.x, place->x, 1.0f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(centre.y, place->y, 1.0f) << screen.x << "x" << screen.y;
    }
}

TEST_F(GameTest, APressOnTheDisabledButtonIsTheUisNotTheBoards) {
    Start();
    Settle();
    const auto* rect = Levels().refs.openPlaceBtn->gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 point = rect->ScreenRect().Center();
    // The button is not interactable, yet the raycast must still return it, so that the press
    // stops at the UI.
    EXPECT_EQ(engine::UiRaycaster::Raycast(session->Scene(), point),
              &Levels().refs.openPlaceBtn->gameObject());
    runtime.input.SetPointer(true, point);
    session->Step();
    EXPECT_TRUE(runtime.input.PointerCapturedByUi());
    EXPECT_EQ(Items().selectedItem, nullptr);
    // The capture lasts while the pointer is down, and the release needs a step of its own before
    // it is dropped.
    runtime.input.SetPointer(false, point);
    session->Step();
    EXPECT_FALSE(runtime.input.PointerCapturedByUi());
    EXPECT_FALSE(engine::UiInputSystem::ClickPath(session->Scene(), "Canvas/Board/OpenPlaceBtn"));
}

TEST_F(GameTest, ATapOnTheBoardStillReachesTheItems) {
    Start();
    Settle();
    items::ItemRefs* item = TappableItem();
    ASSERT_NE(item, nullptr);
    Tap(item);
    EXPECT_EQ(item->state, items::EnumItemState::Placed);
}

// The on-screen console: F1 opens it where testers may, a typed line runs on Return and shows its
// reply, the next line follows without a click, the keys typed are not game shortcuts, and "hide"
// takes the whole console away.
TEST_F(GameTest, TheOnScreenConsoleRunsTypedCommandsOnlyWhereTestersMayOpenIt) {
    // The shortcut is switched on so that a Space reaching the game leaves a trace that can be
    // counted: matched items.
    Start(1, [](GameData& d) { d.items.matchAllItemsOnSpaceDown = true; });
    auto matched = [&] {
        return std::count_if(Items().items.begin(), Items().items.end(), [](const items::ItemRefs* i) {
            return i->state == items::EnumItemState::Matched;
        });
    };
    auto* consoleObject = Levels().refs.debugConsole;
    auto* view = consoleObject->GetComponent<engine::DebugConsoleView>();
    ASSERT_NE(view, nullptr);
    auto* output = consoleObject->Find("Panel/Output")->GetComponent<engine::Label>();
    // The text and the Return go in on separate frames, so the line is already typed when it is
    // submitted.
    auto typeLine = [&](const std::string& line) {
        runtime.input.AddTypedText(line);
        session->Step();
        runtime.input.TapKey(engine::Key::Return);
        session->Step();
    };

    runtime.input.TapKey(engine::Key::F1);
    session->Step();
    EXPECT_FALSE(view->IsOpen()) << "a player's F1 opens nothing";

    runtime.debugConsoleEnabled = true;
    runtime.input.TapKey(engine::Key::F1);
    session->Step();
    ASSERT_TRUE(view->IsOpen());
    typeLine("levels 4");
    EXPECT_EQ(Levels().completeLevelsCount, 4);
    EXPECT_NE(output->text.find("> levels 4\n4 levels were finished!"), std::string::npos) << output->text;
    typeLine("levels x");
    // The refused argument must leave the 4 set by the command before.
    EXPECT_EQ(Levels().completeLevelsCount, 4);
    EXPECT_NE(output->text.find("not a whole number"), std::string::npos) << output->text;
    runtime.input.TapKey(engine::Key::Space);
    session->Step();
    EXPECT_EQ(matched(), 0) << "a space typed into the console is no shortcut";

    runtime.input.TapKey(engine::Key::F1);
    session->Step();
    ASSERT_FALSE(view->IsOpen());
    // The same key as before, now with a result, which shows that the zero above came from the
    // open console and not from a dead shortcut.
    runtime.input.TapKey(engine::Key::Space);
    session->Step();
    EXPECT_GT(matched(), 0) << "with the console closed the shortcut works";
    runtime.input.TapKey(engine::Key::F1);
    session->Step();

    typeLine("hide");
    EXPECT_FALSE(consoleObject->ActiveSelf());
}

}  // namespace
}  // namespace game
