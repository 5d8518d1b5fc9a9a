#include "engine/physics/detail/PhysicsWorldImpl.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {

namespace {

constexpr float kWakeMargin = 0.05f;
// The damping the heap was tuned with; Bullet's additional damping stops the last slow creep.
constexpr float kItemLinearDamping = 0.05f;
constexpr float kItemAngularDamping = 0.3f;
// Below this a kinematic body stands still (Bullet derives its speed from the last pose change).
constexpr float kKinematicStillSpeed2 = 1e-12f;

// Ray test by layer alone: a body's own collision mask does not hide it from rays.
class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & _layerMask) != 0;
    }

private:
    uint32_t _layerMask;
};

// A pair starts touching at a contact point at distance <= 0 and stays touching while one is within
// this: a resting contact hovers around zero, and a touch must not end and begin again with it.
constexpr float kTouchSlop = 0.01f;

float ClosestDistance(const btPersistentManifold& manifold) {
    float closest = BT_LARGE_FLOAT;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        closest = std::min(closest, static_cast<float>(manifold.getContactPoint(i).getDistance()));
    }
    return closest;
}

bool IsMovingKinematic(const BodyState& body) {
    return body.rigid->getLinearVelocity().length2() > kKinematicStillSpeed2 ||
           body.rigid->getAngularVelocity().length2() > kKinematicStillSpeed2;
}

template <class T>
void EraseValue(std::vector<T>& values, const T& value) {
    auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) {
        values.erase(it);
    }
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner)
    : _owner(owner),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _freeze(*_world) {
    _world->setGravity(btVector3(0, -9.81f, 0));
    // Frozen and static bodies never move: only active bodies need their bounds refreshed.
    _world->setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& handle : _bodies) {
        _world->removeRigidBody(handle->_state->rigid.get());
    }
}

void PhysicsWorldImpl::SetGravity(const glm::vec3& gravity) {
    _world->setGravity(ToBt(gravity));
    // Bullet only tells awake bodies; frozen ones take it when they wake.
    for (auto& handle : _bodies) {
        BodyState& body = *handle->_state;
        if (body.IsDynamic() && !body.frozen) {
            body.rigid->setGravity(ToBt(gravity));
        }
    }
}

glm::vec3 PhysicsWorldImpl::Gravity() const {
    return ToGlm(_world->getGravity());
}

PhysicsBody* PhysicsWorldImpl::CreateBody(const BodyDesc& desc) {
    std::unique_ptr<BodyState> state = MakeState(desc);
    BodyState& body = *state;
    body.owner = new PhysicsBody(*this, std::move(state));
    _bodies.emplace_back(body.owner);
    AddToWorld(body);
    Place(body);
    _changed = true;
    return body.owner;
}

std::unique_ptr<BodyState> PhysicsWorldImpl::MakeState(const BodyDesc& desc) {
    auto body = std::make_unique<BodyState>();
    body->id = _nextId++;
    body->shapes = desc.shapes;
    if (body->shapes.empty()) {
        Log::Warning("physics: a body without shapes gets a sphere of radius 0.1");
        body->shapes.push_back(ShapeDesc{ShapeKind::Sphere, glm::vec3(0.1f)});
    }
    body->scale = desc.scale;
    body->isStatic = desc.isStatic;
    body->kinematic = desc.kinematic && !desc.isStatic;
    body->trigger = desc.trigger;
    body->freezable = desc.freezable;
    body->mass = desc.isStatic ? 0.0f : desc.mass;
    if (!desc.isStatic && !(desc.mass > 0.0f)) {
        Log::Warning("physics: mass {} is not positive, using 1", desc.mass);
        body->mass = 1.0f;
    }
    body->layer = desc.layer;
    body->collidesWith = desc.collidesWith;
    body->userData = desc.userData;
    body->shape = ShapeBuilder::Build(body->shapes, body->scale, body->mass);
    body->rigid = MakeRigidBody(*body, desc);
    body->rigid->setUserPointer(body.get());
    ApplyMotionType(*body);
    return body;
}

std::unique_ptr<btRigidBody> PhysicsWorldImpl::MakeRigidBody(const BodyState& body,
                                                             const BodyDesc& desc) const {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.root, btVector3(0, 0, 0));
    info.m_startWorldTransform = ToBt(desc.position, desc.rotation) * body.shape.centerOfMass;
    info.m_friction = desc.material.friction;
    info.m_restitution = desc.material.restitution;
    info.m_rollingFriction = desc.material.rollingFriction;
    info.m_spinningFriction = desc.material.spinningFriction;
    if (body.freezable) {
        info.m_linearDamping = kItemLinearDamping;
        info.m_angularDamping = kItemAngularDamping;
        info.m_additionalDamping = true;
    } else {
        info.m_linearDamping = desc.linearDamping;
        info.m_angularDamping = desc.angularDamping;
    }
    auto rigid = std::make_unique<btRigidBody>(info);
    if (body.trigger) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    return rigid;
}

void PhysicsWorldImpl::ApplyMotionType(BodyState& body) {
    btRigidBody& rigid = *body.rigid;
    btVector3 zero(0, 0, 0);
    rigid.setLinearVelocity(zero);
    rigid.setAngularVelocity(zero);
    rigid.clearForces();
    // A kinematic body's speed is its move since the interpolation pose: start it from rest.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.setInterpolationLinearVelocity(zero);
    rigid.setInterpolationAngularVelocity(zero);
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(body.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    ApplyMass(body);
    body.SyncParked();
    if (body.isStatic) {
        rigid.forceActivationState(ISLAND_SLEEPING);
    } else if (body.kinematic || body.freezable) {
        // Kinematic: Bullet must read the pose every step. Items: they freeze by our count instead.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.forceActivationState(ACTIVE_TAG);
    }
    rigid.setDeactivationTime(0);
}

void PhysicsWorldImpl::ApplyMass(BodyState& body) {
    if (body.IsDynamic()) {
        body.rigid->setMassProps(body.mass, body.shape.inertia);
    } else {
        body.rigid->setMassProps(0, btVector3(0, 0, 0));
    }
    body.rigid->updateInertiaTensor();
}

void PhysicsWorldImpl::AddToWorld(BodyState& body) {
    _world->addRigidBody(body.rigid.get(), static_cast<int>(body.layer), static_cast<int>(body.collidesWith));
}

void PhysicsWorldImpl::Place(BodyState& body) {
    if (body.IsFreezeCandidate()) {
        _freeze.Watch(body);
    } else if (body.kinematic) {
        _kinematics.push_back(&body);
    } else if (body.IsDynamic()) {
        _otherDynamics.push_back(&body);
    }
}

void PhysicsWorldImpl::Unplace(BodyState& body) {
    _freeze.Unwatch(body);
    EraseValue(_kinematics, &body);
    EraseValue(_otherDynamics, &body);
}

void PhysicsWorldImpl::DestroyBody(PhysicsBody& handle) {
    BodyState& body = *handle._state;
    assert(!body.destroyed && "body destroyed twice");
    if (!body.trigger) {
        WakeAround(body);
    }
    _contacts.Forget(body);
    Unplace(body);
    _world->removeRigidBody(body.rigid.get());
    body.destroyed = true;
    auto it = std::find_if(_bodies.begin(), _bodies.end(),
                           [&](const auto& owned) { return owned.get() == &handle; });
    assert(it != _bodies.end());
    std::unique_ptr<PhysicsBody> owned = std::move(*it);
    _bodies.erase(it);
    if (_reporting) {
        // Reports still queued may name it: it dies after them.
        _destroyedWhileReporting.push_back(std::move(owned));
    }
    _changed = true;
}

void PhysicsWorldImpl::Step(float frameSeconds) {
    assert(!_reporting && "Step called from a physics callback");
    if (_reporting || !(frameSeconds > 0.0f)) {
        return;
    }
    constexpr double step = PhysicsWorld::kFixedStep;
    _accumulator += frameSeconds;
    // The small slack keeps a frame of exactly one step from rounding down to none.
    int due = static_cast<int>(std::floor(_accumulator / step + 1e-6));
    _accumulator = std::max(0.0, _accumulator - due * step);
    due = std::min(due, _maxSubsteps);
    for (int i = 0; i < due; ++i) {
        FixedStep();
    }
}

void PhysicsWorldImpl::FixedStep() {
    ++_stepCount;
    // With every body frozen, asleep or standing still a step would change nothing, yet Bullet would
    // still walk every pair and contact of the heap: that walk is most of what a settled step costs.
    if (!AnythingMoves()) {
        return;
    }
    // No substeps of Bullet's own: one call, one fixed step.
    _world->stepSimulation(PhysicsWorld::kFixedStep, 0, PhysicsWorld::kFixedStep);
    _changed = false;
    _kinematicPosed = false;
    ScanManifolds();
    _freeze.CountQuietSteps();
    for (BodyState* body : _otherDynamics) {
        FreezeTracker::RememberSpeed(*body);
    }
    Report();
}

bool PhysicsWorldImpl::AnythingMoves() const {
    if (_changed || _kinematicPosed || _freeze.HasAwake()) {
        return true;
    }
    for (const BodyState* body : _otherDynamics) {
        if (body->rigid->isActive()) {
            return true;
        }
    }
    // A kinematic body that moved in the last step needs one more to come to rest.
    for (const BodyState* body : _kinematics) {
        if (IsMovingKinematic(*body)) {
            return true;
        }
    }
    return false;
}

void PhysicsWorldImpl::ScanManifolds() {
    _contacts.BeginStep();
    _toWake.clear();
    int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        // Most of a settled heap: Bullet did not look at these, so neither do we.
        if (BodyState::IsParked(manifold.getBody0()) && BodyState::IsParked(manifold.getBody1())) {
            continue;
        }
        float closest = ClosestDistance(manifold);
        if (closest > kTouchSlop) {
            continue;
        }
        BodyState& a = BodyState::Of(manifold.getBody0());
        BodyState& b = BodyState::Of(manifold.getBody1());
        _contacts.Touch(a, b, closest <= 0);
        CollectWake(a, b);
        CollectWake(b, a);
    }
    // Which pairs may have ended depends on who was parked during the scan: wake only after it.
    _unparked.clear();
    _unparked.insert(_unparked.end(), _freeze.Awake().begin(), _freeze.Awake().end());
    _unparked.insert(_unparked.end(), _otherDynamics.begin(), _otherDynamics.end());
    _unparked.insert(_unparked.end(), _kinematics.begin(), _kinematics.end());
    _contacts.EndStep(_unparked);
    for (BodyState* body : _toWake) {
        _freeze.Unfreeze(*body);
    }
}

void PhysicsWorldImpl::CollectWake(BodyState& frozen, const BodyState& other) {
    if (!frozen.frozen || other.trigger) {
        return;
    }
    bool pushes = other.kinematic ? IsMovingKinematic(other)
                                  : other.IsDynamic() && !other.frozen && FreezeTracker::IsFast(other);
    if (pushes) {
        _toWake.push_back(&frozen);
    }
}

void PhysicsWorldImpl::Report() {
    _reportQueue.swap(_contacts.Events());
    if (_reportQueue.empty()) {
        return;
    }
    _reporting = true;
    for (const PairEvent& event : _reportQueue) {
        if (event.first->destroyed || event.second->destroyed) {
            continue;
        }
        const std::function<void(PhysicsBody*, PhysicsBody*)>* callback = nullptr;
        switch (event.kind) {
            case PairEventKind::ContactBegin:
                callback = &_owner.onContactBegin;
                break;
            case PairEventKind::ContactEnd:
                callback = &_owner.onContactEnd;
                break;
            case PairEventKind::TriggerBegin:
                callback = &_owner.onTriggerBegin;
                break;
            case PairEventKind::TriggerEnd:
                callback = &_owner.onTriggerEnd;
                break;
        }
        if (*callback) {
            (*callback)(event.first->owner, event.second->owner);
        }
    }
    _reporting = false;
    _reportQueue.clear();
    _destroyedWhileReporting.clear();
}

std::optional<RaycastHit> PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance, uint32_t layerMask) const {
    float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    btVector3 from = ToBt(origin);
    btVector3 to = from + ToBt(direction * (maxDistance / length));
    LayerRayCallback result(from, to, layerMask);
    _world->rayTest(from, to, result);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.body = BodyState::Of(result.m_collisionObject).owner;
    hit.point = ToGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * maxDistance;
    return hit;
}

int PhysicsWorldImpl::AwakeCount() const {
    auto active = std::count_if(_otherDynamics.begin(), _otherDynamics.end(),
                                [](const BodyState* body) { return body->rigid->isActive(); });
    return _freeze.AwakeCount() + static_cast<int>(active);
}

void PhysicsWorldImpl::WakeAround(const BodyState& body) {
    btVector3 min, max;
    body.GetAabb(min, max);
    btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    min -= margin;
    max += margin;
    for (auto& handle : _bodies) {
        BodyState& other = *handle->_state;
        if (&other != &body && other.frozen &&
            TestAabbAgainstAabb2(min, max, other.frozenAabbMin, other.frozenAabbMax)) {
            _freeze.Unfreeze(other);
        }
    }
}

bool PhysicsWorldImpl::IsAwake(const BodyState& body) const {
    return body.IsDynamic() && !body.frozen && body.rigid->isActive();
}

void PhysicsWorldImpl::SetPose(BodyState& body, const btTransform& pose) {
    btRigidBody& rigid = *body.rigid;
    btTransform world = pose * body.shape.centerOfMass;
    if (body.kinematic) {
        // Bullet turns the move into the body's speed at the next step. Bodies parked in place are
        // posed every frame too: those poses must not keep the world stepping.
        if (!(world == rigid.getWorldTransform())) {
            rigid.setWorldTransform(world);
            _world->updateSingleAabb(&rigid);
            _kinematicPosed = true;
        }
        return;
    }
    bool solid = !body.trigger;
    if (solid) {
        WakeAround(body);
    }
    Unplace(body);
    rigid.setWorldTransform(world);
    rigid.setInterpolationWorldTransform(world);
    _world->updateSingleAabb(&rigid);
    if (body.IsDynamic()) {
        rigid.activate(true);
    }
    Place(body);
    if (solid) {
        WakeAround(body);
    }
    _changed = true;
}

void PhysicsWorldImpl::SetKinematic(BodyState& body, bool kinematic) {
    if (body.kinematic == kinematic) {
        return;
    }
    if (body.isStatic) {
        Log::Warning("physics: a static body cannot become kinematic");
        return;
    }
    if (kinematic && !body.trigger) {
        WakeAround(body);  // picking a body up leaves a hole, as removing it would
    }
    Unplace(body);
    // Bullet sorts bodies into static and moving ones when they are added.
    _world->removeRigidBody(body.rigid.get());
    body.kinematic = kinematic;
    ApplyMotionType(body);
    AddToWorld(body);
    Place(body);
    _changed = true;
}

void PhysicsWorldImpl::SetTrigger(BodyState& body, bool trigger) {
    if (body.trigger == trigger) {
        return;
    }
    if (trigger) {
        WakeAround(body);  // what rested on it loses its support
    }
    Unplace(body);
    body.trigger = trigger;
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags();
    rigid.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                    : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    Place(body);
    _changed = true;
}

void PhysicsWorldImpl::SetLinearVelocity(BodyState& body, const btVector3& velocity) {
    if (!body.IsDynamic()) {
        Log::Warning("physics: only a dynamic body takes a velocity");
        return;
    }
    _freeze.Unfreeze(body);
    body.rigid->setLinearVelocity(velocity);
    body.rigid->activate(true);
}

void PhysicsWorldImpl::SetScale(BodyState& body, const glm::vec3& scale) {
    if (scale == body.scale) {
        return;
    }
    bool solid = !body.trigger;
    if (solid) {
        WakeAround(body);
    }
    btTransform pose = body.BodyPose();
    Unplace(body);
    btRigidBody& rigid = *body.rigid;
    _world->removeRigidBody(&rigid);
    BuiltShape rebuilt = ShapeBuilder::Build(body.shapes, scale, body.mass);
    rigid.setCollisionShape(rebuilt.root);
    body.shape = std::move(rebuilt);  // the old shapes go now that Bullet no longer points at them
    body.scale = scale;
    btTransform world = pose * body.shape.centerOfMass;
    rigid.setWorldTransform(world);
    if (!body.kinematic) {
        rigid.setInterpolationWorldTransform(world);
    }
    ApplyMass(body);
    AddToWorld(body);
    Place(body);
    if (solid) {
        WakeAround(body);
    }
    _changed = true;
}

}  // namespace engine::detail
