/*
 * Checks the stored generation and the tween's activity on each call, so a handle to an ended or
 * recycled tween resolves to null.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = Get()) {
        tween->Kill(complete);
    }
}

Tween* TweenHandle::Get() const {
    if (_tween == nullptr || _tween->_generation != _generation || !_tween->IsActive()) {
        return nullptr;
    }
    return _tween;
}

}  // namespace engine
