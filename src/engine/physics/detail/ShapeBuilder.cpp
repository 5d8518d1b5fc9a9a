/*
 * Builds the Bullet shape of a body in two ways: one description becomes a bare primitive, any
 * other number goes into a compound. In both, the scale is first turned into a stretch along the
 * shape's own axes, then into clamped sizes, and only those sizes reach the Bullet constructors
 * and the volumes. The result owns its shapes, while the root and the compound's child links are
 * raw pointers into that ownership, so it must outlive their use. Build finishes by caching the
 * inverse of the centre of mass that either way has set.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {

namespace {

constexpr float kMinSize = 0.001f;

// How much each local axis of a rotated shape is stretched by the body's scale. Exact for shapes
// aligned with the body; a fair stand-in for rotated ones under a non-uniform scale.
glm::vec3 AxisStretch(const glm::quat& rotation, const glm::vec3& scale) {
    // Column i of the matrix is local axis i in the body's frame, so scaling it and taking its
    // length gives the stretch. For a quarter turn about z and scale (2, 1, 1), local x lies along
    // body y and the result is (1, 2, 1). Lengths drop the sign, so a mirrored scale still gives
    // positive sizes.
    glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    return {glm::length(scale * axes[0]), glm::length(scale * axes[1]), glm::length(scale * axes[2])};
}

float Positive(float size, bool& clamped) {
    // Written as a negated comparison so that NaN is clamped too, along with zero and negative
    // sizes. The flag is only ever set here, so one warning can cover several fields.
    if (!(size >= kMinSize)) {
        clamped = true;
        return kMinSize;
    }
    return size;
}

// The shape's size fields with the scale applied. Round shapes take the largest stretch across them.
glm::vec3 ScaledSize(const ShapeDesc& desc, const glm::vec3& stretch) {
    bool clamped = false;
    glm::vec3 size;
    float across = std::max(stretch.x, stretch.z);
    switch (desc.kind) {
        case ShapeKind::Sphere:
            // A sphere stays round: radius 0.5 under a stretch of (1, 2, 3) becomes 1.5.
            size = glm::vec3(Positive(desc.size.x * std::max({stretch.x, stretch.y, stretch.z}), clamped));
            break;
        case ShapeKind::Box:
            size = {Positive(desc.size.x * stretch.x, clamped), Positive(desc.size.y * stretch.y, clamped),
                    Positive(desc.size.z * stretch.z, clamped)};
            break;
        default:
            // Cylinder, capsule and cone stand along y: x is the radius, y the half height, and z
            // is not read for them later.
            size = {Positive(desc.size.x * across, clamped), Positive(desc.size.y * stretch.y, clamped),
                    0.0f};
            break;
    }
    if (clamped) {
        Log::Warning("physics: shape size ({}, {}, {}) is too small, using {}", desc.size.x, desc.size.y,
                     desc.size.z, kMinSize);
    }
    return size;
}

// Bullet grows a cone by its collision margin on every side (boxes and cylinders hold theirs inside):
// shrink it by the margin so it rests where its mesh does.
std::unique_ptr<btCollisionShape> MakeCone(float radius, float halfHeight) {
    // The quarter cap keeps small cones from vanishing: radius 0.1 and half height 0.2 give a
    // margin of 0.025, so the core has radius 0.075 and height 0.35. The margin set on the shape
    // must equal the one subtracted.
    float margin = std::min(CONVEX_DISTANCE_MARGIN, 0.25f * std::min(radius, halfHeight));
    auto cone = std::make_unique<btConeShape>(radius - margin, 2.0f * (halfHeight - margin));
    cone->setMargin(margin);
    return cone;
}

std::unique_ptr<btCollisionShape> MakePrimitive(ShapeKind kind, const glm::vec3& size) {
    switch (kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(size.x);
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(ToBt(size));
        case ShapeKind::Cylinder:
            return std::make_unique<btCylinderShape>(btVector3(size.x, size.y, size.x));
        case ShapeKind::Capsule:
            // Bullet's capsule height excludes the round ends, so the whole capsule is 2 * (size.y
            // + size.x) tall.
            return std::make_unique<btCapsuleShape>(size.x, 2.0f * size.y);
        case ShapeKind::Cone:
            return MakeCone(size.x, size.y);
    }
    return std::make_unique<btSphereShape>(size.x);
}

// Works on the same half extents and radii as MakePrimitive, hence the 8 for a box. BuildCompound
// uses the volumes only as ratios.
float Volume(ShapeKind kind, const glm::vec3& size) {
    constexpr float pi = std::numbers::pi_v<float>;
    float disc = pi * size.x * size.x;
    switch (kind) {
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * pi * size.x * size.x * size.x;
        case ShapeKind::Box:
            return 8.0f * size.x * size.y * size.z;
        case ShapeKind::Cylinder:
            return disc * 2.0f * size.y;
        case ShapeKind::Capsule:
            return disc * 2.0f * size.y + 4.0f / 3.0f * pi * size.x * size.x * size.x;
        case ShapeKind::Cone:
            return disc * 2.0f * size.y / 3.0f;
    }
    return 0.0f;
}

BuiltShape BuildSingle(const ShapeDesc& desc, const glm::vec3& scale, float mass) {
    BuiltShape out;
    auto primitive = MakePrimitive(desc.kind, ScaledSize(desc, AxisStretch(desc.rotation, scale)));
    out.centerOfMass = ToBt(desc.position * scale, desc.rotation);
    // Without mass the inertia keeps its zero default, which is what Bullet expects of a body that
    // forces don't turn.
    if (mass > 0.0f) {
        primitive->calculateLocalInertia(mass, out.inertia);
    }
    out.root = primitive.get();
    out.owned.push_back(std::move(primitive));
    return out;
}

BuiltShape BuildCompound(const std::vector<ShapeDesc>& shapes, const glm::vec3& scale, float mass) {
    BuiltShape out;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    std::vector<btScalar> volumes;
    for (const ShapeDesc& desc : shapes) {
        glm::vec3 size = ScaledSize(desc, AxisStretch(desc.rotation, scale));
        auto child = MakePrimitive(desc.kind, size);
        // The compound stores only a raw pointer to the child; out.owned keeps it alive.
        compound->addChildShape(ToBt(desc.position * scale, desc.rotation), child.get());
        volumes.push_back(Volume(desc.kind, size));
        out.owned.push_back(std::move(child));
    }
    // Static bodies have no mass; their compound is still centred the same way, on unit mass.
    btScalar total = 0;
    for (btScalar v : volumes) {
        total += v;
    }
    float spread = mass > 0.0f ? mass : 1.0f;
    for (btScalar& v : volumes) {
        // From here on the volumes hold masses: volumes 1 and 3 with mass 8 become 2 and 6.
        v = spread * v / total;
    }
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(volumes.data(), principal, inertia);
    // Bullet only reports the principal frame, so the children are moved into it here. Their
    // bounds are left alone in the loop and recalculated once after it.
    btTransform toCenter = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, toCenter * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    out.centerOfMass = principal;
    out.inertia = mass > 0.0f ? inertia : btVector3(0, 0, 0);
    out.root = compound.get();
    out.owned.push_back(std::move(compound));
    return out;
}

}  // namespace

BuiltShape ShapeBuilder::Build(const std::vector<ShapeDesc>& shapes, const glm::vec3& scale, float mass) {
    BuiltShape out =
        shapes.size() == 1 ? BuildSingle(shapes.front(), scale, mass) : BuildCompound(shapes, scale, mass);
    out.centerOfMassInverse = out.centerOfMass.inverse();
    return out;
}

}  // namespace engine::detail
