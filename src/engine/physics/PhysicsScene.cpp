#include "engine/physics/PhysicsScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace engine {

PhysicsScene::PhysicsScene() : _world(std::make_unique<PhysicsWorld>()) {}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::Step(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    for (RigidBody* body : _bodies) {
        body->PushPose();
    }
    _world->Step(deltaTime);
    for (RigidBody* body : _bodies) {
        body->PullPose();
    }
}

std::optional<SceneRaycastHit> PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     uint32_t layerMask) const {
    auto hit = _world->Raycast(origin, direction, maxDistance, layerMask);
    if (!hit || !hit->body->UserData()) {
        return std::nullopt;
    }
    return SceneRaycastHit{static_cast<GameObject*>(hit->body->UserData()), hit->point, hit->distance};
}

void PhysicsScene::Add(RigidBody* body) {
    if (std::find(_bodies.begin(), _bodies.end(), body) == _bodies.end()) {
        _bodies.push_back(body);
    }
}

void PhysicsScene::Remove(RigidBody* body) { std::erase(_bodies, body); }

}  // namespace engine
