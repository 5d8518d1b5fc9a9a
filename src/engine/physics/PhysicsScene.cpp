/*
 * Runs one scene's world and translates between its bodies and game objects. A step pushes
 * kinematic transforms into the bodies, advances the world, then pulls the results back into the
 * transforms. The link from body to object is the user data pointer, which both the event relays
 * and the ray cast read.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace engine {

namespace {

// Wraps an event as a world callback that names the bodies' objects.
std::function<void(PhysicsBody*, PhysicsBody*)> Relay(Event<GameObject*, GameObject*>& event) {
    // Holds the event by reference, so the event must outlive the callback. The scene's events are
    // declared before its world and are therefore destroyed after it.
    return [&event](PhysicsBody* a, PhysicsBody* b) {
        auto* objectA = static_cast<GameObject*>(a ? a->UserData() : nullptr);
        auto* objectB = static_cast<GameObject*>(b ? b->UserData() : nullptr);
        if (objectA && objectB) {
            event.Raise(objectA, objectB);
        }
    };
}

}  // namespace

PhysicsScene::PhysicsScene() : _world(std::make_unique<PhysicsWorld>()) {
    _world->onContactBegin = Relay(OnContactBegin);
    _world->onContactEnd = Relay(OnContactEnd);
    _world->onTriggerBegin = Relay(OnTriggerBegin);
    _world->onTriggerEnd = Relay(OnTriggerEnd);
}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::Step(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    for (RigidBody* body : _bodies) {
        body->PushPose();
    }
    // Contact and trigger events are raised in here, between the two loops, so a handler may add
    // or remove bodies without upsetting an iteration over _bodies.
    _world->Step(deltaTime);
    for (RigidBody* body : _bodies) {
        body->PullPose();
    }
}

std::optional<SceneRaycastHit> PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     uint32_t layerMask) const {
    auto hit = _world->Raycast(origin, direction, maxDistance, layerMask);
    // A closest body without an object ends the search with no hit; objects behind it are not
    // tried.
    if (!hit || !hit->body->UserData()) {
        return std::nullopt;
    }
    return SceneRaycastHit{static_cast<GameObject*>(hit->body->UserData()), hit->point, hit->distance};
}

void PhysicsScene::Add(RigidBody* body) {
    // A second entry would push and pull the same body twice a step.
    if (std::find(_bodies.begin(), _bodies.end(), body) == _bodies.end()) {
        _bodies.push_back(body);
    }
}

void PhysicsScene::Remove(RigidBody* body) {
    std::erase(_bodies, body);
}

}  // namespace engine
