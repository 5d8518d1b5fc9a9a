#pragma once

#include "engine/core/Component.h"
#include "engine/physics/BodyDesc.h"

#include <vector>

namespace engine {

class PhysicsBody;
class Collider;

// A body in the scene's physics, shaped by the colliders on its object and below it. It joins the
// simulation when enabled and leaves it when disabled (a deactivated item no longer touches anything).
class RigidBody : public Component {
public:
    explicit RigidBody(BodyDesc desc) : _desc(std::move(desc)) {}

    bool IsKinematic() const { return _desc.kinematic; }
    void SetKinematic(bool kinematic);
    bool IsTrigger() const { return _desc.trigger; }
    void SetTrigger(bool trigger);
    bool IsFrozen() const;
    PhysicsBody* Body() const { return _body; }
    const BodyDesc& Desc() const { return _desc; }
    // The description the body was last created from: shapes gathered, pose of that moment.
    const BodyDesc& BuiltDesc() const { return _built; }

    // Moves a dynamic body (and its transform) to a new pose at rest.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    // Physics side of the frame: kinematic bodies take their transform's pose before the step,
    // dynamic transforms take their body's pose after it.
    void PushPose();
    void PullPose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateBody();
    BodyDesc _desc;
    BodyDesc _built;
    PhysicsBody* _body = nullptr;
};

// A collider shape on an object; the rigid body on it or on an ancestor gathers it when it is created.
// Without a rigid body above it, a collider is a static body of its own (the floor, the walls).
class Collider : public Component {
public:
    explicit Collider(std::vector<ShapeDesc> shapeList, uint32_t collisionLayer = 1,
                      PhysicsMaterial surface = {})
        : shapes(std::move(shapeList)), layer(collisionLayer), material(surface) {}

    std::vector<ShapeDesc> shapes;
    uint32_t layer;
    PhysicsMaterial material;

    // The static body of a collider without a rigid body above it (null otherwise).
    PhysicsBody* StaticBody() const { return _staticBody; }
    const BodyDesc& BuiltDesc() const { return _built; }

    // A trigger reports overlaps but pushes nothing; forwarded to the body that carries this shape.
    bool IsTrigger() const;
    void SetTrigger(bool trigger);
    // Re-creates a static collider at its transform's current pose (static bodies never move alone).
    void Rebuild();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RigidBody;
    RigidBody* Owner() const;
    PhysicsBody* _staticBody = nullptr;
    BodyDesc _built;
};

}  // namespace engine
