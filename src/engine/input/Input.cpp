/*
 * Ends an input frame by making the current state the previous one. UI capture is dropped only
 * here, so the release frame still sees it.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::EndFrame() {
    _pointerWasDown = _pointerDown;
    if (!_pointerDown) {
        _capturedByUi = false;
    }
    // Copied before taps are lifted, so the next frame sees a tapped key as having been down.
    _keysBefore = _keys;
    for (size_t i = 0; i < _tapped.size(); ++i) {
        if (_tapped[i]) {
            _keys[i] = false;
            _tapped[i] = false;
        }
    }
    _typedText.clear();
}

}  // namespace engine
