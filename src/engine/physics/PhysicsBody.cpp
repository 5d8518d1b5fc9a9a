/*
 * Turns calls on one body into reads of the BodyState it owns or into requests to the world.
 * Changes of pose, kind, speed and scale go to the world together with that state, because they
 * can also wake frozen neighbours, which a single body cannot reach. Reads come from the state or
 * its Bullet body, except IsAwake, which asks the world.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

PhysicsBody::PhysicsBody(detail::PhysicsWorldImpl& world, std::unique_ptr<detail::BodyState> state)
    : _world(&world), _state(std::move(state)) {}

PhysicsBody::~PhysicsBody() = default;

glm::vec3 PhysicsBody::Position() const {
    // The Bullet transform sits at the centre of mass; BodyPose undoes that offset, so a compound
    // still reports the frame its shapes were described in.
    return ToGlm(_state->BodyPose().getOrigin());
}

glm::quat PhysicsBody::Rotation() const {
    return ToGlm(_state->BodyPose().getRotation());
}

void PhysicsBody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    _world->SetPose(*_state, ToBt(position, rotation));
}

bool PhysicsBody::IsKinematic() const {
    return _state->kinematic;
}

void PhysicsBody::SetKinematic(bool kinematic) {
    _world->SetKinematic(*_state, kinematic);
}

bool PhysicsBody::IsTrigger() const {
    return _state->trigger;
}

void PhysicsBody::SetTrigger(bool trigger) {
    _world->SetTrigger(*_state, trigger);
}

bool PhysicsBody::IsStatic() const {
    return _state->isStatic;
}

bool PhysicsBody::IsFreezable() const {
    return _state->freezable;
}

glm::vec3 PhysicsBody::LinearVelocity() const {
    // Bullet gives the speed of the centre of mass, so a compound that only spins reads zero here
    // while its Position() may circle.
    return ToGlm(_state->rigid->getLinearVelocity());
}

void PhysicsBody::SetLinearVelocity(const glm::vec3& velocity) {
    _world->SetLinearVelocity(*_state, ToBt(velocity));
}

glm::vec3 PhysicsBody::AngularVelocity() const {
    return ToGlm(_state->rigid->getAngularVelocity());
}

bool PhysicsBody::IsFrozen() const {
    return _state->frozen;
}

bool PhysicsBody::IsAwake() const {
    return _world->IsAwake(*_state);
}

uint32_t PhysicsBody::Layer() const {
    return _state->layer;
}

void* PhysicsBody::UserData() const {
    return _state->userData;
}

void PhysicsBody::SetUserData(void* userData) {
    // Stored as is and never deleted here. PhysicsScene casts this pointer back to GameObject, so
    // bodies in a scene's world must hold a GameObject or null.
    _state->userData = userData;
}

void PhysicsBody::GetAabb(glm::vec3& min, glm::vec3& max) const {
    btVector3 low, high;
    _state->GetAabb(low, high);
    min = ToGlm(low);
    max = ToGlm(high);
}

glm::vec3 PhysicsBody::Scale() const {
    return _state->scale;
}

void PhysicsBody::SetScale(const glm::vec3& scale) {
    _world->SetScale(*_state, scale);
}

}  // namespace engine
