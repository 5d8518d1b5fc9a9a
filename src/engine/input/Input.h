#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace engine {

enum class Key {
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Backquote,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    Count
};

// The one primary pointer (a touch, or the left mouse button) and the keys, as the game sees them
// this frame. The window or a script feeds it between frames; the scene calls EndFrame after each.
class Input {
public:
    bool PointerDown() const { return _pointerDown; }
    bool PointerPressedThisFrame() const { return _pointerDown && !_pointerWasDown; }
    bool PointerReleasedThisFrame() const { return !_pointerDown && _pointerWasDown; }
    // Screen pixels, origin at the top-left, y down.
    glm::vec2 PointerPosition() const { return _pointerPosition; }

    void SetPointer(bool down, glm::vec2 position) {
        _pointerDown = down;
        _pointerPosition = position;
    }
    void MovePointer(glm::vec2 position) { _pointerPosition = position; }

    // A press that began on a UI element belongs to the UI until it is released: the board ignores it.
    bool PointerCapturedByUi() const { return _capturedByUi; }
    void SetPointerCapturedByUi(bool captured) { _capturedByUi = captured; }
    // While a text field has the focus the keys are typing: game shortcuts leave them alone.
    bool KeyboardCapturedByUi() const { return _keyboardCapturedByUi; }
    void SetKeyboardCapturedByUi(bool captured) { _keyboardCapturedByUi = captured; }

    bool GetKey(Key key) const { return _keys[Index(key)]; }
    bool GetKeyDown(Key key) const { return _keys[Index(key)] && !_keysBefore[Index(key)]; }
    // A key that goes down while up is a fresh press this frame, even when it was down at the end of
    // the last frame and released since (two quick presses within a frame boundary).
    void SetKey(Key key, bool down) {
        if (down && !_keys[Index(key)]) {
            _keysBefore[Index(key)] = false;
        }
        _keys[Index(key)] = down;
    }
    // Taps a key for exactly one frame: down now, up after the next EndFrame. A tap is always a fresh
    // press, even right after the frame of another tap of the same key.
    void TapKey(Key key) {
        _keysBefore[Index(key)] = false;
        _keys[Index(key)] = true;
        _tapped[Index(key)] = true;
    }

    // Text typed since the last frame (UTF-8).
    const std::string& TypedText() const { return _typedText; }
    void AddTypedText(const std::string& text) { _typedText += text; }

    // Rolls "this frame" over to the next one.
    void EndFrame();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    bool _pointerDown = false;
    bool _pointerWasDown = false;
    bool _capturedByUi = false;
    bool _keyboardCapturedByUi = false;
    glm::vec2 _pointerPosition{0.0f};
    std::array<bool, static_cast<size_t>(Key::Count)> _keys{};
    std::array<bool, static_cast<size_t>(Key::Count)> _keysBefore{};
    std::array<bool, static_cast<size_t>(Key::Count)> _tapped{};
    std::string _typedText;
};

}  // namespace engine
