#include "engine/physics/detail/FreezeTracker.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {

namespace {

// |dot| of two unit quaternions is the cosine of half the angle between them.
bool RotationWithin(const btQuaternion& a, const btQuaternion& b, float angle) {
    return std::abs(a.dot(b)) >= std::cos(0.5f * angle);
}

}  // namespace

void FreezeTracker::Watch(BodyState& body) {
    assert(!body.frozen);
    Anchor(body);
    body.previousSpeed = 0.0f;
    body.previousAngularSpeed = 0.0f;
    _awake.push_back(&body);
}

void FreezeTracker::Unwatch(BodyState& body) {
    if (body.frozen) {
        Unfreeze(body);
    }
    auto it = std::find(_awake.begin(), _awake.end(), &body);
    if (it != _awake.end()) {
        _awake.erase(it);
    }
}

void FreezeTracker::CountQuietSteps() {
    size_t kept = 0;
    for (BodyState* body : _awake) {
        if (CountQuietStep(*body)) {
            Freeze(*body);
        } else {
            _awake[kept++] = body;
        }
    }
    _awake.resize(kept);
}

bool FreezeTracker::CountQuietStep(BodyState& body) const {
    const btTransform& pose = body.rigid->getWorldTransform();
    float speed = body.rigid->getLinearVelocity().length();
    float angularSpeed = body.rigid->getAngularVelocity().length();
    bool still = pose.getOrigin().distance2(body.anchorPosition) <= kStillDistance * kStillDistance &&
                 RotationWithin(pose.getRotation(), body.anchorRotation, kStillAngle);
    if (still && speed < kQuietSpeed && angularSpeed < kQuietAngularSpeed) {
        ++body.quietSteps;
    } else {
        Anchor(body);
    }
    body.previousSpeed = speed;
    body.previousAngularSpeed = angularSpeed;
    return body.quietSteps >= kQuietStepsToFreeze;
}

void FreezeTracker::Freeze(BodyState& body) {
    btRigidBody& rigid = *body.rigid;
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.updateInertiaTensor();
    rigid.forceActivationState(ISLAND_SLEEPING);
    // The broadphase bounds were taken before this step's move; a frozen body's are never refreshed.
    _world.updateSingleAabb(&rigid);
    body.GetAabb(body.frozenAabbMin, body.frozenAabbMax);
    body.frozen = true;
    body.SyncParked();
    body.previousSpeed = 0.0f;
    body.previousAngularSpeed = 0.0f;
    ++_frozenCount;
}

void FreezeTracker::Unfreeze(BodyState& body) {
    if (!body.frozen) {
        return;
    }
    btRigidBody& rigid = *body.rigid;
    rigid.setMassProps(body.mass, body.shape.inertia);
    rigid.updateInertiaTensor();
    rigid.setGravity(_world.getGravity());
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    rigid.setDeactivationTime(0);
    body.frozen = false;
    body.SyncParked();
    --_frozenCount;
    Watch(body);
}

bool FreezeTracker::IsFast(const BodyState& body) {
    float speed = std::max(body.previousSpeed, body.rigid->getLinearVelocity().length());
    float angularSpeed = std::max(body.previousAngularSpeed, body.rigid->getAngularVelocity().length());
    return speed >= kQuietSpeed || angularSpeed >= kQuietAngularSpeed;
}

void FreezeTracker::RememberSpeed(BodyState& body) {
    body.previousSpeed = body.rigid->getLinearVelocity().length();
    body.previousAngularSpeed = body.rigid->getAngularVelocity().length();
}

void FreezeTracker::Anchor(BodyState& body) {
    const btTransform& pose = body.rigid->getWorldTransform();
    body.anchorPosition = pose.getOrigin();
    body.anchorRotation = pose.getRotation();
    body.quietSteps = 0;
}

}  // namespace engine::detail
