#pragma once

#include "engine/graphics/GameArea.h"
#include "engine/input/Input.h"
#include "platform/sdl/WindowEvents.h"

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform::sdl {

// Feeds SDL's events to the game's input: the left mouse button or the first finger is the one
// primary pointer (in drawable pixels of the game area), keys go to Input::SetKey, typed text to
// AddTypedText. A press and its release within one frame (pointer or key) are spread over two frames, so the
// game sees every tap. F12 (screenshot) and Ctrl+Q (quit) belong to the window and are reported in
// WindowEvents.
class SdlInput {
public:
    // Call before the frame's events: a release held back last frame lands now.
    void BeginFrame(engine::Input& input);
    // One event. pixelRatio turns window coordinates into drawable pixels; drawable is the drawable
    // size (finger positions come as fractions of it).
    void Handle(const SDL_Event& event, engine::Input& input, glm::vec2 pixelRatio, glm::ivec2 drawable,
                WindowEvents& out);

    // Pointer positions are given from the area's top-left corner (a point beside it lies outside).
    void SetGameArea(const engine::GameArea& area) { _area = area; }

    static std::optional<engine::Key> KeyOf(SDL_Scancode scancode);

private:
    void Press(engine::Input& input, glm::vec2 position);
    void Release(engine::Input& input, glm::vec2 position);
    void Move(engine::Input& input, glm::vec2 position);

    void KeyChanged(engine::Input& input, engine::Key key, bool down);

    bool _pressedThisFrame = false;
    // Keys pressed during this frame's events, and releases held back for the next frame.
    std::vector<engine::Key> _keysPressedThisFrame;
    std::vector<engine::Key> _heldKeyReleases;
    std::optional<glm::vec2> _heldRelease;
    std::optional<SDL_FingerID> _finger;
    bool _mouseDown = false;
    engine::GameArea _area;
};

}  // namespace platform::sdl
