/*
 * Checks how SDL mouse, finger and key events become the engine's pointer and key state. Each test
 * feeds hand-made events through one SdlInput into one engine::Input, then reads that Input back,
 * stepping frames in between. The cases cover presses and releases inside one frame, which finger
 * owns the pointer, and the shift from window to game area.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// SDL events built by hand, fed the way the window's frame loop feeds them.
class SdlInputTest : public ::testing::Test {
protected:
    void Feed(const SDL_Event& event) {
        sdl.Handle(event, input, glm::vec2(2.0f), glm::ivec2(1080, 1920), out);
    }
    // The old frame is closed first, so a release held back by SdlInput lands in the new one.
    void NextFrame() {
        input.EndFrame();
        sdl.BeginFrame(input);
    }
    // Also serves motion events: SDL keeps which, x and y at the same offsets in both structs.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    SdlInput sdl;
    engine::Input input;
    WindowEvents out;
};

TEST_F(SdlInputTest, AClickWithinOneFrameIsPressedOneFrameAndReleasedTheNext) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 101, 201));
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(202, 402)) << "window points become drawable pixels";
    NextFrame();
    EXPECT_FALSE(input.PointerDown());
}

// Finger positions are fractions of the drawable: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. Had the
// touch's mouse copy counted, the pointer would be at (20, 20).
TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndTouchMouseEventsAreIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 480));
    NextFrame();
    Feed(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(input.PointerDown()) << "a second finger's release is not the pointer's";
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(input.PointerDown());
}

TEST_F(SdlInputTest, PointsAreTakenFromTheGameAreasCornerInAWideWindow) {
    // A 1280 x 720 window (drawable 2560 x 1440) shows the game in the 1080 pixels in its middle.
    sdl.SetGameArea(engine::GameArea::Fit(glm::ivec2(2560, 1440), 18.0f / 39.0f, 0.75f));
    // The area is 1440 * 0.75 = 1080 wide, so its left edge is at (2560 - 1080) / 2 = 740, and 640
    // * 2 - 740 = 540.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 720)) << "the window's centre is the area's";
    Feed(Mouse(SDL_MOUSEMOTION, 100, 10));
    EXPECT_LT(input.PointerPosition().x, 0.0f) << "the sky beside the area lies outside it";
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 10));
    NextFrame();
    // Calls Handle directly because Feed is fixed to a 1080 x 1920 drawable.
    sdl.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), input, glm::vec2(2.0f), glm::ivec2(2560, 1440), out);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 720)) << "fingers too";
}

TEST_F(SdlInputTest, AKeyPressedAndReleasedWithinOneFrameIsSeen) {
    Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Return));
    NextFrame();
    EXPECT_FALSE(input.GetKey(engine::Key::Return));
    // Held over frames, it is one press.
    Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Return));
    NextFrame();
    EXPECT_TRUE(input.GetKey(engine::Key::Return));
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Return));
    // The press came in an earlier frame, so this release shows at once.
    Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
    EXPECT_FALSE(input.GetKey(engine::Key::Return));
}

}  // namespace
}  // namespace platform::sdl
