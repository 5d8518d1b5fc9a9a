#pragma once

#include "engine/physics/BodyDesc.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

// The Bullet shape of a body and what its mass properties need.
struct BuiltShape {
    std::vector<std::unique_ptr<btCollisionShape>> owned;  // children, then the compound if any
    btCollisionShape* root = nullptr;
    // Where Bullet's body frame (the centre of mass) sits in the body's own frame.
    btTransform centerOfMass = btTransform::getIdentity();
    btTransform centerOfMassInverse = btTransform::getIdentity();
    btVector3 inertia{0, 0, 0};  // principal moments for the mass the shape was built for
};

// Turns shape descriptions into Bullet shapes, with the body's scale baked into the sizes.
class ShapeBuilder {
public:
    // A single shape becomes a primitive whose local pose is carried by centerOfMass; several become
    // a compound centred on their common centre of mass (each shape weighs by its volume).
    static BuiltShape Build(const std::vector<ShapeDesc>& shapes, const glm::vec3& scale, float mass);
};

}  // namespace engine::detail
