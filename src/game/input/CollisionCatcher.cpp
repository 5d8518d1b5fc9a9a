/*
 * While enabled, listens to the scene's physics events and re-raises those that involve this
 * component's body. Each reported pair goes through Other, which compares both objects with
 * BodyObject and drops pairs between other bodies. Trigger events then pass on the other object
 * itself, while contact events pass the Collision built by ContactWith.
 */
#include "game/input/CollisionCatcher.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace game {
namespace {

// Gives zero for a null object, one without a rigid body component, or one whose component has no
// physics body yet, so such a side counts as standing still.
glm::vec3 VelocityOf(const engine::GameObject* object) {
    const auto* body = object ? object->GetComponent<engine::RigidBody>() : nullptr;
    return body && body->Body() ? body->Body()->LinearVelocity() : glm::vec3(0.0f);
}

}  // namespace

engine::GameObject* CollisionCatcher::BodyObject() const {
    // Looked up on each call, not cached; without a rigid body up the hierarchy, this object
    // itself stands for the body.
    auto* body = gameObject().GetComponentInParent<engine::RigidBody>();
    return body ? &body->gameObject() : &gameObject();
}

engine::GameObject* CollisionCatcher::Other(engine::GameObject* a, engine::GameObject* b) const {
    const engine::GameObject* self = BodyObject();
    if (a == self) {
        return b;
    }
    return b == self ? a : nullptr;
}

Collision CollisionCatcher::ContactWith(engine::GameObject* other) const {
    // Own velocity minus the other's: moving at (3, 0, 0) against something moving at (-1, 0, 0)
    // gives (4, 0, 0).
    return Collision{other, VelocityOf(BodyObject()) - VelocityOf(other)};
}

void CollisionCatcher::OnEnable() {
    auto& physics = scene().Physics();
    _subscriptions.push_back(
        physics.OnTriggerBegin.Subscribe([this](engine::GameObject* a, engine::GameObject* b) {
            if (auto* other = Other(a, b)) {
                OnTriggerEnter.Raise(other);
            }
        }));
    _subscriptions.push_back(
        physics.OnTriggerEnd.Subscribe([this](engine::GameObject* a, engine::GameObject* b) {
            if (auto* other = Other(a, b)) {
                OnTriggerExit.Raise(other);
            }
        }));
    _subscriptions.push_back(
        physics.OnContactBegin.Subscribe([this](engine::GameObject* a, engine::GameObject* b) {
            if (auto* other = Other(a, b)) {
                OnCollisionEnter.Raise(ContactWith(other));
            }
        }));
    _subscriptions.push_back(
        physics.OnContactEnd.Subscribe([this](engine::GameObject* a, engine::GameObject* b) {
            if (auto* other = Other(a, b)) {
                OnCollisionExit.Raise(ContactWith(other));
            }
        }));
}

void CollisionCatcher::OnDisable() {
    // The handlers capture `this`, so they are held only while enabled.
    _subscriptions.clear();
}

}  // namespace game
