#pragma once

#include "engine/physics/detail/BodyState.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

// Freezes still items of a heap, because Bullet's own sleeping keeps a whole heap awake. Each awake
// item counts the steps it stays near the pose where it last moved, slowly; after enough of them it
// is frozen: zero velocity, zero mass (Bullet then treats it as static) and asleep, still in the world
// so contacts with it are found. Unfreezing restores mass, inertia and gravity.
class FreezeTracker {
public:
    static constexpr float kStillDistance = 0.02f;
    static constexpr float kStillAngle = 0.03f;
    static constexpr float kQuietSpeed = 0.3f;
    static constexpr float kQuietAngularSpeed = 1.0f;
    static constexpr int kQuietStepsToFreeze = 15;
    // A body that creeps (rolls or slides slowly down a slope of frozen neighbours) never stays near
    // one pose; after two seconds of creeping it is frozen all the same, or a settled heap would keep
    // paying for the whole world's step.
    static constexpr float kCreepSpeed = 0.15f;
    static constexpr float kCreepAngularSpeed = 0.5f;
    static constexpr int kCreepStepsToFreeze = 120;
    // A body that stays in place while its speed says otherwise (wedged, pushed to and fro).
    static constexpr int kJitterStepsToFreeze = 60;

    // A body that has crept for this long without its support being seen is held all the same (wedged
    // between neighbours, or leaning where no contact normal points up enough): frozen, or one such
    // body keeps the whole heap awake.
    static constexpr int kHeldStepsToFreeze = 300;
    // A contact counts as holding a body up within this distance, with its normal at most ~70° from up.
    static constexpr float kSupportDistance = 0.02f;
    static constexpr float kSupportCosine = 0.35f;

    explicit FreezeTracker(btDiscreteDynamicsWorld& world) : _world(world) {}

    // Starts counting an awake item from its current pose.
    void Watch(BodyState& body);
    // Stops counting (the body is leaving, or is no longer a freeze candidate); a frozen body is
    // unfrozen first, so it leaves with its mass.
    void Unwatch(BodyState& body);
    // After a step: counts a quiet step or re-anchors every awake item, freezing those still long enough.
    void CountQuietSteps();
    void Unfreeze(BodyState& body);

    // Moving faster than a quiet item over the last step (before or after it).
    static bool IsFast(const BodyState& body);
    static void RememberSpeed(BodyState& body);

    bool HasAwake() const { return !_awake.empty(); }
    const std::vector<BodyState*>& Awake() const { return _awake; }
    int AwakeCount() const { return static_cast<int>(_awake.size()); }
    int FrozenCount() const { return _frozenCount; }

private:
    bool CountQuietStep(BodyState& body) const;
    bool IsSupported(const btRigidBody& rigid) const;
    void Freeze(BodyState& body);
    static void Anchor(BodyState& body);

    btDiscreteDynamicsWorld& _world;
    std::vector<BodyState*> _awake;  // in the order they woke: keeps runs identical
    int _frozenCount = 0;
};

}  // namespace engine::detail
