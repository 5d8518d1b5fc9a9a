/*
 * Forwards the public calls to the PhysicsWorldImpl it owns, which does the stepping, ray casts
 * and body bookkeeping, so users of the world's header need no Bullet headers. The logic added
 * here is the null check on calls that take a body pointer. The implementation is built with a
 * reference to this world, so the world must keep its address.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <cassert>

namespace engine {

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<detail::PhysicsWorldImpl>(*this)) {}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->SetGravity(gravity);
}

glm::vec3 PhysicsWorld::Gravity() const {
    return _impl->Gravity();
}

PhysicsBody* PhysicsWorld::CreateBody(const BodyDesc& desc) {
    return _impl->CreateBody(desc);
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    // Null stops a build with asserts on and is ignored in one without them; DestroyBody and
    // WakeAround share this rule.
    assert(body);
    if (body) {
        _impl->DestroyBody(*body);
    }
}

void PhysicsWorld::Step(float frameSeconds) {
    _impl->Step(frameSeconds);
}

void PhysicsWorld::SetMaxSubsteps(int steps) {
    _impl->SetMaxSubsteps(steps);
}

int PhysicsWorld::MaxSubsteps() const {
    return _impl->MaxSubsteps();
}

int64_t PhysicsWorld::StepCount() const {
    return _impl->StepCount();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask) const {
    return _impl->Raycast(origin, direction, maxDistance, layerMask);
}

int PhysicsWorld::BodyCount() const {
    return _impl->BodyCount();
}

int PhysicsWorld::AwakeCount() const {
    return _impl->AwakeCount();
}

int PhysicsWorld::FrozenCount() const {
    return _impl->FrozenCount();
}

void PhysicsWorld::WakeAround(PhysicsBody* body) {
    assert(body);
    if (body) {
        _impl->WakeAround(*body->_state);
    }
}

}  // namespace engine
