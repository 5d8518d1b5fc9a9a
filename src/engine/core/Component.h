#pragma once

#include <functional>

namespace engine {

class GameObject;
class Scene;
class Transform;
class Sequence;

// Behaviour attached to a GameObject. The scene calls, in this order over its life:
// Awake (once, at creation, or at the end of the scene build when created while building),
// OnEnable (each time it becomes active and enabled), Start (once, before its first Update, on a
// later frame than its creation), Update (every frame while active and enabled), OnDisable (each time
// it stops being active and enabled) and OnDestroy (once).
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence owned by this component. It runs in game time, or in real time when
    // realTime is set, is first advanced on the next frame, and is dropped when this component's
    // object is deactivated or destroyed.
    Sequence& StartSequence(bool realTime = false);
    // Runs action after delay seconds (game time, or real time with ignoreTimeScale), never inside
    // this call: with delay 0 it runs on the next frame.
    Sequence& DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = false);
    // Drops every sequence this component owns.
    void StopSequences();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable has run without a matching OnDisable
    bool _destroyed = false;
};

}  // namespace engine
