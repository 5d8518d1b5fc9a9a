#pragma once

#include "engine/physics/BodyDesc.h"
#include "engine/physics/detail/ShapeBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class PhysicsBody;
}

namespace engine::detail {

// Everything the world keeps about one body; PhysicsBody is its public face. Bullet's user pointer of
// the rigid body points here.
struct BodyState {
    PhysicsBody* owner = nullptr;
    uint32_t id = 0;  // creation order: pairs and reports are ordered by it, the same in every run
    std::unique_ptr<btRigidBody> rigid;
    BuiltShape shape;
    std::vector<ShapeDesc> shapes;
    glm::vec3 scale{1.0f};

    float mass = 1.0f;
    bool kinematic = false;
    bool trigger = false;
    bool isStatic = false;
    bool freezable = false;
    bool frozen = false;
    bool destroyed = false;  // removed from the world while callbacks were running
    uint32_t layer = 1;
    uint32_t collidesWith = 0xFFFFFFFF;
    void* userData = nullptr;

    // Quiet-step counting: the pose where the body last moved, and how many still steps since.
    btVector3 anchorPosition{0, 0, 0};
    btQuaternion anchorRotation = btQuaternion::getIdentity();
    int quietSteps = 0;
    int creepSteps = 0;
    int jitterSteps = 0;  // steps near the anchor while too fast to count as quiet  // steps in a row slower
                          // than a creep, wherever it went
    // Speeds after the previous step: a body stopped by a frozen one in this step still hit it fast.
    float previousSpeed = 0.0f;
    float previousAngularSpeed = 0.0f;
    // Bounds while frozen (a frozen body does not move, so they stay true).
    btVector3 frozenAabbMin{0, 0, 0};
    btVector3 frozenAabbMax{0, 0, 0};
    // Keys of the touching pairs this body is in (some may have ended while it was parked).
    std::vector<uint64_t> pairKeys;

    bool IsDynamic() const { return !kinematic && !isStatic; }
    // Parked: Bullet computes no contacts between two parked bodies, so their pairs cannot change.
    bool IsParked() const { return frozen || isStatic; }
    // Mirrors IsParked on the Bullet object, where the scan of contacts reads it without a detour.
    void SyncParked() { rigid->setUserIndex(IsParked() ? 1 : 0); }
    static bool IsParked(const btCollisionObject* object) { return object->getUserIndex() == 1; }
    // An item of the heap that takes part in freezing.
    bool IsFreezeCandidate() const { return freezable && IsDynamic() && !trigger; }
    btTransform BodyPose() const { return rigid->getWorldTransform() * shape.centerOfMassInverse; }

    // World bounds of the shapes. A compound's own bounds are those of its children's box in the
    // principal frame, which can be turned: take the children one by one instead.
    void GetAabb(btVector3& min, btVector3& max) const {
        const btTransform& pose = rigid->getWorldTransform();
        const btCollisionShape* root = shape.root;
        if (!root->isCompound()) {
            root->getAabb(pose, min, max);
            return;
        }
        const auto* compound = static_cast<const btCompoundShape*>(root);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            btVector3 childMin, childMax;
            compound->getChildShape(i)->getAabb(pose * compound->getChildTransform(i), childMin, childMax);
            if (i == 0) {
                min = childMin;
                max = childMax;
            } else {
                min.setMin(childMin);
                max.setMax(childMax);
            }
        }
    }

    static BodyState& Of(const btCollisionObject* object) {
        return *static_cast<BodyState*>(object->getUserPointer());
    }
};

}  // namespace engine::detail
