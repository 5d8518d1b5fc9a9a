#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The records that describe a rigid body to PhysicsWorld::CreateBody. They are plain data, kept
// together because a body is described by all of them at once.

enum class ShapeKind { Sphere = 0, Box = 1, Cylinder = 2, Capsule = 3, Cone = 4 };

// One primitive collider, placed relative to the body. Round shapes stand along their local Y axis.
//   Sphere:   size.x = radius
//   Box:      size = half extents
//   Cylinder: size.x = radius, size.y = half height
//   Capsule:  size.x = radius, size.y = half height of the straight part (the caps come on top)
//   Cone:     size.x = radius of the base, size.y = half height (tip up, centred on its half height)
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 size{0.5f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Surface response. The defaults are the values the settled heap was tuned with (rolling friction
// is what stops balls and cylinders from creeping forever).
struct PhysicsMaterial {
    float friction = 0.5f;
    float restitution = 0.0f;
    float rollingFriction = 0.1f;
    float spinningFriction = 0.1f;
};

struct BodyDesc {
    // Every shape of the body; two or more make a compound whose centre of mass follows the shapes.
    std::vector<ShapeDesc> shapes;
    // Applied to the shapes and their positions; round shapes take the largest of the axes they span.
    glm::vec3 scale{1.0f};

    float mass = 1.0f;       // used whenever the body is dynamic (also after SetKinematic(false))
    bool kinematic = false;  // moved by the game through SetPose
    bool trigger = false;    // reports overlaps, has no contact response
    bool isStatic = false;   // floor and walls: never moves, mass ignored
    // Items of the heap: they freeze when still (see PhysicsWorld). They take the item damping of the
    // tuned heap (linear 0.05, angular 0.3, additional damping) instead of the two damping fields below.
    bool freezable = false;

    uint32_t layer = 1;                  // a single bit
    uint32_t collidesWith = 0xFFFFFFFF;  // layers this body collides with (both sides must agree)

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsMaterial material;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;

    void* userData = nullptr;
};

}  // namespace engine
