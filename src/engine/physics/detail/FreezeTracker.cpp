/*
 * Decides after a step which awake bodies have come to rest, and holds those in place until
 * something unfreezes them. Watch sets an anchor pose and puts a body in _awake; CountQuietSteps
 * then updates its counters, and a body that has rested or crept long enough leaves the list
 * through Freeze. Unfreeze undoes that and goes back through Watch, so counting starts again. The
 * speeds stored after one step let IsFast look at both sides of the next.
 */
#include "engine/physics/detail/FreezeTracker.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {

namespace {

// |dot| of two unit quaternions is the cosine of half the angle between them.
bool RotationWithin(const btQuaternion& a, const btQuaternion& b, float angle) {
    // q and -q are the same rotation, hence the abs. The cosine falls as the angle grows, so a
    // larger value means closer: for 0.03 rad the dot must reach about 0.99989.
    return std::abs(a.dot(b)) >= std::cos(0.5f * angle);
}

}  // namespace

bool FreezeTracker::IsSupported(const btRigidBody& rigid) const {
    // Something must hold it up: a contact whose normal pushes it against gravity. Items made inside
    // one another in mid-air can stand still for a while as they are pushed apart; frozen there, they
    // would float.
    const btVector3 up = -_world.getGravity().normalized();
    btDispatcher* dispatcher = _world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const bool isFirst = manifold->getBody0() == &rigid;
        if (!isFirst && manifold->getBody1() != &rigid) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kSupportDistance) {
                continue;
            }
            // The normal points from the second body to the first.
            const btVector3 push = isFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            if (push.dot(up) > kSupportCosine) {
                return true;
            }
        }
    }
    return false;
}

void FreezeTracker::Watch(BodyState& body) {
    assert(!body.frozen);
    Anchor(body);
    body.creepSteps = 0;
    body.previousSpeed = 0.0f;
    body.previousAngularSpeed = 0.0f;
    _awake.push_back(&body);
}

void FreezeTracker::Unwatch(BodyState& body) {
    // Must come before the search: Unfreeze ends in Watch, which puts the body back into _awake.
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
        // IsSupported walks the world's manifolds, so it is asked last. A body that fails it keeps
        // its counts and is asked again next step if it is still quiet.
        if (CountQuietStep(*body) && (body->creepSteps >= kHeldStepsToFreeze || IsSupported(*body->rigid))) {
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
        body.jitterSteps = 0;
    } else if (still) {
        // Pushed every step by neighbours it is wedged between, but going nowhere.
        body.quietSteps = 0;
        ++body.jitterSteps;
    } else {
        Anchor(body);
    }
    // Counted whether or not the anchor held. A body sliding 0.0015 a step passes 0.02 on step 14
    // and is re-anchored after 13 quiet steps, short of 15, but creepSteps runs on to 120.
    body.creepSteps = speed < kCreepSpeed && angularSpeed < kCreepAngularSpeed ? body.creepSteps + 1 : 0;
    body.previousSpeed = speed;
    body.previousAngularSpeed = angularSpeed;
    return body.quietSteps >= kQuietStepsToFreeze || body.creepSteps >= kCreepStepsToFreeze ||
           body.jitterSteps >= kJitterStepsToFreeze;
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
    // The same body may be listed for waking several times in a step; a second pass would add it
    // to _awake again.
    if (!body.frozen) {
        return;
    }
    btRigidBody& rigid = *body.rigid;
    rigid.setMassProps(body.mass, body.shape.inertia);
    rigid.updateInertiaTensor();
    // Follows setMassProps because Bullet multiplies the acceleration by the mass. World gravity
    // may have changed meanwhile, as SetGravity skips frozen bodies.
    rigid.setGravity(_world.getGravity());
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    rigid.setDeactivationTime(0);
    body.frozen = false;
    body.SyncParked();
    --_frozenCount;
    Watch(body);
}

// Taking the larger speed means a body that hit something and stopped within the step still counts
// as fast.
bool FreezeTracker::IsFast(const BodyState& body) {
    float speed = std::max(body.previousSpeed, body.rigid->getLinearVelocity().length());
    float angularSpeed = std::max(body.previousAngularSpeed, body.rigid->getAngularVelocity().length());
    return speed >= kQuietSpeed || angularSpeed >= kQuietAngularSpeed;
}

void FreezeTracker::RememberSpeed(BodyState& body) {
    body.previousSpeed = body.rigid->getLinearVelocity().length();
    body.previousAngularSpeed = body.rigid->getAngularVelocity().length();
}

// Leaves creepSteps alone, since a creeping body is re-anchored again and again while that count
// must go on.
void FreezeTracker::Anchor(BodyState& body) {
    const btTransform& pose = body.rigid->getWorldTransform();
    body.anchorPosition = pose.getOrigin();
    body.anchorRotation = pose.getRotation();
    body.quietSteps = 0;
    body.jitterSteps = 0;
}

}  // namespace engine::detail
