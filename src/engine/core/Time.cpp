#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Hold(std::string_view holder) {
    _holders.emplace(holder);
}

void Time::Release(std::string_view holder) {
    if (auto it = _holders.find(holder); it != _holders.end()) {
        _holders.erase(it);
    }
}

float Time::Scale() const {
    return IsHeld() ? 0.0f : std::max(0.0f, timeScale);
}

void Time::Advance(float realSeconds) {
    // A stalled frame (a debugger, a dragged window) must not make physics and waits jump.
    _unscaledDeltaTime = std::clamp(realSeconds, 0.0f, 0.25f);
    _deltaTime = _unscaledDeltaTime * Scale();
    _gameTime += _deltaTime;
    _realTime += _unscaledDeltaTime;
    ++_frameCount;
}

}  // namespace engine
