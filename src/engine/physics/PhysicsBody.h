#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorldImpl;
}  // namespace detail

// A rigid body owned by a PhysicsWorld. Its address stays valid until PhysicsWorld::DestroyBody.
// Position and rotation are those of the body's own frame (the frame its shapes were described in),
// whatever the centre of mass of a compound is.
class PhysicsWorld;

class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Kinematic: the pose it reaches by the next step (its speed follows from the move).
    // Dynamic: a teleport that keeps the velocity and wakes frozen items at the old and new places.
    void SetPose(const glm::vec3& position, const glm::quat& rotation);

    // A kinematic body is moved by the game and is not pushed. Turning a body kinematic wakes the
    // frozen items around it, as removing it would; turning it back makes it fall from where it is,
    // at rest, with its mass restored.
    bool IsKinematic() const;
    void SetKinematic(bool kinematic);
    // A trigger has no contact response but still reports overlaps. Turning a body into a trigger
    // wakes the frozen items around it, as removing it would.
    bool IsTrigger() const;
    void SetTrigger(bool trigger);
    bool IsStatic() const;
    bool IsFreezable() const;

    glm::vec3 LinearVelocity() const;
    // Dynamic bodies only (a frozen one wakes); kinematic speed comes from SetPose.
    void SetLinearVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;

    // Frozen: a still item taken out of the simulation until something disturbs it.
    bool IsFrozen() const;
    // Awake: a dynamic body that is being simulated (not frozen, not asleep).
    bool IsAwake() const;

    uint32_t Layer() const;
    void* UserData() const;
    void SetUserData(void* userData);

    // World-space bounds of the shapes.
    void GetAabb(glm::vec3& min, glm::vec3& max) const;
    glm::vec3 Scale() const;
    // Rebuilds the shapes at the new scale, keeping the pose; wakes frozen items around it.
    void SetScale(const glm::vec3& scale);

private:
    friend class PhysicsWorld;
    friend class detail::PhysicsWorldImpl;
    friend struct std::default_delete<PhysicsBody>;  // only the world deletes bodies
    PhysicsBody(detail::PhysicsWorldImpl& world, std::unique_ptr<detail::BodyState> state);
    ~PhysicsBody();

    detail::PhysicsWorldImpl* _world;
    std::unique_ptr<detail::BodyState> _state;
};

}  // namespace engine
