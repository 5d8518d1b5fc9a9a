/*
 * Shows and hides a UI object at once and works out its animation from timestamps. Show and Hide
 * record the direction and the real time of the change, and LookAfter derives scale and alpha from
 * the time passed, so nothing has to be updated each frame.
 */
#include "engine/ui/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Runs from 0 to 1 but overshoots on the way: t = 0.5 gives about 1.09.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

// An unknown name returns false and leaves out as it was.
bool FromName(std::string_view name, ViewAnimation& out) {
    if (name == "none") {
        out = ViewAnimation::None;
    } else if (name == "fade") {
        out = ViewAnimation::Fade;
    } else if (name == "scale") {
        out = ViewAnimation::Scale;
    } else if (name == "scaleAndFade") {
        out = ViewAnimation::ScaleAndFade;
    } else {
        return false;
    }
    return true;
}

double View::Now() const {
    return scene().time().RealTime();
}

void View::Show() {
    if (!_shownLast && _hiddenWhileShownAt == Now()) {
        // Hidden and shown again within one frame (one pop-up handing the shade on to the next): it
        // never left the screen, so it does not fade in anew.
        _shownLast = true;
        // Goes back to the start of the earlier showing, so an animation still running continues
        // from where it was.
        _changedAt = _shownAt;
    } else if (!IsShown() || !_shownLast) {
        _shownLast = true;
        _changedAt = Now();
        _shownAt = _changedAt;
    }
    gameObject().SetActive(true);
    // Raised after the activation, and also when the view was already shown.
    OnShown.Raise();
}

void View::Hide() {
    // Only a view that was on screen has anything to fade out.
    if (IsShown()) {
        if (_shownLast) {
            _hiddenWhileShownAt = Now();
        }
        _shownLast = false;
        _changedAt = Now();
    }
    gameObject().SetActive(false);
    OnHidden.Raise();
}

bool View::IsShown() const {
    return gameObject().ActiveInHierarchy();
}

View::Look View::CurrentLook() const {
    return LookAfter(Now() - _changedAt);
}

View::Look View::LookAfter(double seconds) const {
    Look look;
    const bool animated = animation != ViewAnimation::None && animationDuration > 0.0f;
    // With no animation or a zero duration t is 1 at once, which also avoids dividing by zero.
    const float t = animated ? std::clamp(static_cast<float>(seconds) / animationDuration, 0.0f, 1.0f) : 1.0f;
    const bool scales = animation == ViewAnimation::Scale || animation == ViewAnimation::ScaleAndFade;
    const bool fades = animation == ViewAnimation::Fade || animation == ViewAnimation::ScaleAndFade;
    if (_shownLast) {
        look.scale = scales ? 0.85f + 0.15f * EaseOutBack(t) : 1.0f;
        look.alpha = fades ? EaseOutQuad(t) : 1.0f;
    } else {
        // At t = 1 drawing stops, so an unanimated view vanishes as soon as it is hidden.
        look.drawn = t < 1.0f;
        look.scale = scales ? 1.0f - 0.12f * t : 1.0f;
        look.alpha = fades ? 1.0f - EaseOutQuad(t) : (look.drawn ? 1.0f : 0.0f);
    }
    return look;
}

}  // namespace engine
