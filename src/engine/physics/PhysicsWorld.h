#pragma once

#include "engine/physics/BodyDesc.h"
#include "engine/physics/PhysicsBody.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

namespace detail {
class PhysicsWorldImpl;
}

struct RaycastHit {
    PhysicsBody* body = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// A rigid-body world on Bullet, stepped at a fixed 1/60 s. Same inputs give bit-identical results.
//
// A heap of items settles and then costs next to nothing: Bullet's own sleeping keeps a heap awake
// (it is one island), so still freezable bodies are frozen one by one instead. A frozen body stays in
// the world as an immovable obstacle and wakes when an awake body touching it moves fast, when a
// moving kinematic body touches it, or when a body next to it is removed, picked up (made kinematic
// or a trigger) or rescaled. A step in which nothing is awake and no kinematic body moves would change
// nothing, so Bullet is not stepped at all then: a settled heap costs next to nothing.
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kMaxSubsteps = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Default (0, -9.81, 0).
    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;

    // The body lives until DestroyBody or the world's end. A desc without shapes gets a small sphere
    // (and a warning): bad data must not stop the game.
    PhysicsBody* CreateBody(const BodyDesc& desc);
    // Removes the body and wakes the frozen items around it. Safe from inside a callback: the body
    // reports nothing more. Its open pairs end silently (no end report names a destroyed body).
    void DestroyBody(PhysicsBody* body);

    // Runs as many fixed steps as the accumulated time holds, at most MaxSubsteps() (the rest of a
    // long frame is dropped so a slow frame cannot snowball). Callbacks run after each fixed step.
    void Step(float frameSeconds);
    // The cap on fixed steps a frame (kMaxSubsteps unless a caller that knows what a step costs
    // raises it, so a slowly drawn frame does not make the world move in slow motion); at least 1.
    void SetMaxSubsteps(int steps);
    int MaxSubsteps() const;
    int64_t StepCount() const;

    // Closest body along the ray whose layer is in layerMask, frozen ones and triggers included.
    // The direction need not be normalised; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask) const;

    // Reported after each step, once when a pair starts touching (a contact point at distance <= 0)
    // and once when it stops (no contact point within 0.01: a resting touch does not flicker). A pair
    // with a trigger in it reports through the trigger callbacks, the trigger first; other pairs report
    // the body created first, first.
    std::function<void(PhysicsBody*, PhysicsBody*)> onContactBegin;
    std::function<void(PhysicsBody*, PhysicsBody*)> onContactEnd;
    std::function<void(PhysicsBody*, PhysicsBody*)> onTriggerBegin;
    std::function<void(PhysicsBody*, PhysicsBody*)> onTriggerEnd;

    int BodyCount() const;
    int AwakeCount() const;
    int FrozenCount() const;

    // Wakes every frozen body whose bounds overlap this body's bounds grown by 0.05.
    void WakeAround(PhysicsBody* body);

private:
    std::unique_ptr<detail::PhysicsWorldImpl> _impl;
};

}  // namespace engine
