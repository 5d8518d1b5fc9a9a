/*
 * Translates SDL events, one at a time, into calls on engine::Input and flags in WindowEvents.
 * Handle lets either the mouse or one finger own the pointer, tracked by _mouseDown and _finger,
 * and passes positions to Press, Move and Release. These and KeyChanged hold back a release that
 * arrives in the frame of its press; BeginFrame delivers it and resets the per-frame records, so
 * it has to run once before each frame's events.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include <SDL2/SDL_touch.h>

namespace platform::sdl {

// Scancodes name physical keys, so the mapping doesn't change with the keyboard layout. Keys
// without a mapping give nullopt, and Handle passes no key change for them.
std::optional<engine::Key> SdlInput::KeyOf(SDL_Scancode scancode) {
    using engine::Key;
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_F2:
            return Key::F2;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_F4:
            return Key::F4;
        default:
            return std::nullopt;
    }
}

void SdlInput::BeginFrame(engine::Input& input) {
    _pressedThisFrame = false;
    _keysPressedThisFrame.clear();
    for (engine::Key key : _heldKeyReleases) {
        input.SetKey(key, false);
    }
    _heldKeyReleases.clear();
    if (_heldRelease) {
        input.SetPointer(false, *_heldRelease);
        _heldRelease.reset();
    }
}

// While a release is held back, a new press would merge with the old one, so it is dropped.
void SdlInput::Press(engine::Input& input, glm::vec2 position) {
    if (_heldRelease) {
        return;  // a second tap within the frame of the first: the first one is still landing
    }
    input.SetPointer(true, position);
    _pressedThisFrame = true;
}

// Down at (10, 10) and up at (12, 11) in one frame: the pointer moves to (12, 11) still pressed,
// and goes up there in the next BeginFrame. A press from an earlier frame is released at once.
void SdlInput::Release(engine::Input& input, glm::vec2 position) {
    if (_pressedThisFrame) {
        input.MovePointer(position);
        _heldRelease = position;
        return;
    }
    input.SetPointer(false, position);
}

void SdlInput::KeyChanged(engine::Input& input, engine::Key key, bool down) {
    // Key repeats come through here as presses too, so a release in the same frame as a repeat
    // also waits for the next frame.
    const bool pressedThisFrame = std::find(_keysPressedThisFrame.begin(), _keysPressedThisFrame.end(),
                                            key) != _keysPressedThisFrame.end();
    if (down) {
        input.SetKey(key, true);
        _keysPressedThisFrame.push_back(key);
    } else if (pressedThisFrame) {
        _heldKeyReleases.push_back(key);
    } else {
        input.SetKey(key, false);
    }
}

void SdlInput::Move(engine::Input& input, glm::vec2 position) {
    // The pointer stays put until the held release lands, and then lands at the newest position.
    if (_heldRelease) {
        _heldRelease = position;
        return;
    }
    input.MovePointer(position);
}

void SdlInput::Handle(const SDL_Event& event, engine::Input& input, glm::vec2 pixelRatio, glm::ivec2 drawable,
                      WindowEvents& out) {
    // Mouse positions are in window units: (100, 50) with a pixel ratio of 2 is drawable pixel
    // (200, 100).
    const auto mousePoint = [&](int x, int y) {
        return _area.FromWindow(glm::vec2(static_cast<float>(x), static_cast<float>(y)) * pixelRatio);
    };
    // Finger positions are fractions: 0.5 across a drawable 1920 wide is pixel 960.
    const auto fingerPoint = [&](float x, float y) {
        return _area.FromWindow(glm::vec2(x, y) * glm::vec2(drawable));
    };
    switch (event.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, and a real mouse can't take
            // the pointer from a finger that holds it.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !_finger) {
                _mouseDown = true;
                Press(input, mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was accepted gets a release; a button pressed during a touch
            // leaves _mouseDown false.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                _mouseDown) {
                _mouseDown = false;
                Release(input, mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !_finger) {
                Move(input, mousePoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            if (!_finger && !_mouseDown) {
                _finger = event.tfinger.fingerId;
                Press(input, fingerPoint(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so the events of further fingers fall through here
            // and at SDL_FINGERUP.
            if (_finger == event.tfinger.fingerId) {
                Move(input, fingerPoint(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (_finger == event.tfinger.fingerId) {
                _finger.reset();
                Release(input, fingerPoint(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are left out, so holding F12 asks for one screenshot.
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                // The window's own keys: F12 takes a screenshot, Ctrl+Q quits as closing does.
                const SDL_Keycode code = event.key.keysym.sym;
                // Or-ed in, so a later key event doesn't erase a request made earlier; the caller
                // has to clear the flags.
                out.screenshot = out.screenshot || code == SDLK_F12;
                // A keycode, unlike the scancodes below, follows the layout: the key that types q
                // counts.
                out.quit = out.quit || (code == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0);
            }
            if (auto key = KeyOf(event.key.keysym.scancode)) {
                KeyChanged(input, *key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            input.AddTypedText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // SDL can send both events for one resize; setting the flag twice changes nothing.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    out.resized = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    out.minimized = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.focused = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    out.quit = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace platform::sdl
