#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/FreezeTracker.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::detail {

// The Bullet world behind PhysicsWorld and the operations of its bodies.
class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(PhysicsWorld& owner);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;
    PhysicsBody* CreateBody(const BodyDesc& desc);
    void DestroyBody(PhysicsBody& body);
    void Step(float frameSeconds);
    int64_t StepCount() const { return _stepCount; }
    void SetMaxSubsteps(int steps) { _maxSubsteps = steps > 1 ? steps : 1; }
    int MaxSubsteps() const { return _maxSubsteps; }
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask) const;
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int AwakeCount() const;
    int FrozenCount() const { return _freeze.FrozenCount(); }
    void WakeAround(const BodyState& body);

    bool IsAwake(const BodyState& body) const;
    void SetPose(BodyState& body, const btTransform& pose);
    void SetKinematic(BodyState& body, bool kinematic);
    void SetTrigger(BodyState& body, bool trigger);
    void SetLinearVelocity(BodyState& body, const btVector3& velocity);
    void SetScale(BodyState& body, const glm::vec3& scale);

private:
    std::unique_ptr<BodyState> MakeState(const BodyDesc& desc);
    std::unique_ptr<btRigidBody> MakeRigidBody(const BodyState& body, const BodyDesc& desc) const;
    void ApplyMotionType(BodyState& body);
    static void ApplyMass(BodyState& body);
    void AddToWorld(BodyState& body);
    // Puts the body in the list that drives it each step (watched items, other dynamics, kinematics).
    void Place(BodyState& body);
    void Unplace(BodyState& body);

    void FixedStep();
    bool AnythingMoves() const;
    void ScanManifolds();
    // Queues a frozen body to wake when the other one pushes it.
    void CollectWake(BodyState& frozen, const BodyState& other);
    void Report();

    PhysicsWorld& _owner;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    FreezeTracker _freeze;
    ContactTracker _contacts;

    std::vector<std::unique_ptr<PhysicsBody>> _bodies;  // in creation order
    std::vector<BodyState*> _otherDynamics;             // dynamic bodies outside freezing
    std::vector<BodyState*> _kinematics;
    std::vector<std::unique_ptr<PhysicsBody>> _destroyedWhileReporting;
    std::vector<PairEvent> _reportQueue;
    std::vector<BodyState*> _toWake;    // scratch of ScanManifolds
    std::vector<BodyState*> _unparked;  // scratch of ScanManifolds

    double _accumulator = 0.0;
    int64_t _stepCount = 0;
    int _maxSubsteps = PhysicsWorld::kMaxSubsteps;
    uint32_t _nextId = 1;
    bool _changed = false;         // bodies were added, removed or changed since the last step
    bool _kinematicPosed = false;  // a kinematic body was moved since the last step
    bool _reporting = false;
};

}  // namespace engine::detail
