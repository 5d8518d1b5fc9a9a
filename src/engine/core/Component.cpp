/*
 * Passes a component's requests on to its object and scene: a changed enabled flag goes to
 * RefreshComponent, and sequences go to the scene's Sequences() with this component as their
 * owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}

Scene& Component::scene() const {
    return _gameObject->scene();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    scene().RefreshComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    // Differs from enabled(): _enabled may be true while OnEnable has not run.
    return _live;
}

Sequence& Component::StartSequence(bool realTime) {
    return scene().Sequences().Start(this, realTime, scene().time().FrameCount());
}

Sequence& Component::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    return StartSequence(ignoreTimeScale).Wait(delay).Call(std::move(action));
}

void Component::StopSequences() {
    scene().Sequences().DropOwner(this);
}

}  // namespace engine
