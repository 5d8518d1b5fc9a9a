#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float realSeconds) {
    // A stalled frame (a debugger, a dragged window) must not make physics and waits jump.
    _unscaledDeltaTime = std::clamp(realSeconds, 0.0f, 0.25f);
    _deltaTime = _unscaledDeltaTime * std::max(0.0f, timeScale);
    _gameTime += _deltaTime;
    _realTime += _unscaledDeltaTime;
    ++_frameCount;
}

}  // namespace engine
