#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Frames of one key: what the script or the window does before the frame, and whether the frame
// sees a fresh press.
struct KeyFrame {
    enum { Nothing, Tap, Hold, Release } action;
    bool pressedThisFrame;
};

TEST(InputTest, KeyPressesAreSeenOnceEachAndAgainAfterEveryNewPress) {
    const std::vector<std::vector<KeyFrame>> cases = {
        // A tap is down for its frame only.
        {{KeyFrame::Tap, true}, {KeyFrame::Nothing, false}},
        // Taps on consecutive frames are two presses (a script pressing Return twice).
        {{KeyFrame::Tap, true}, {KeyFrame::Tap, true}, {KeyFrame::Tap, true}},
        // A held key is one press however long it is held; pressed again after a release.
        {{KeyFrame::Hold, true}, {KeyFrame::Hold, false}, {KeyFrame::Release, false}, {KeyFrame::Hold, true}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        Input input;
        for (size_t f = 0; f < cases[c].size(); ++f) {
            const KeyFrame& frame = cases[c][f];
            if (frame.action == KeyFrame::Tap) {
                input.TapKey(Key::Return);
            } else if (frame.action != KeyFrame::Nothing) {
                input.SetKey(Key::Return, frame.action == KeyFrame::Hold);
            }
            EXPECT_EQ(input.GetKeyDown(Key::Return), frame.pressedThisFrame)
                << "case " << c << " frame " << f;
            input.EndFrame();
        }
    }
}

}  // namespace
}  // namespace engine
