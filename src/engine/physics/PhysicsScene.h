#pragma once

#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class PhysicsWorld;
class RigidBody;
class GameObject;

struct SceneRaycastHit {
    GameObject* object;  // the object of the body that was hit
    glm::vec3 point;
    float distance;
};

// The physics of one scene: its world, and the rigid-body components whose transforms it keeps in
// step with their bodies (kinematic bodies follow their transform, dynamic transforms follow their body).
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();

    PhysicsWorld& World() { return *_world; }
    void Step(float deltaTime);
    std::optional<SceneRaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           uint32_t layerMask) const;

    void Add(RigidBody* body);
    void Remove(RigidBody* body);

    // The world's contact and trigger reports, with the objects of the two bodies (after each fixed
    // step, in the world's order: a trigger pair names the trigger first). Bodies of no object are
    // not reported.
    Event<GameObject*, GameObject*> OnContactBegin;
    Event<GameObject*, GameObject*> OnContactEnd;
    Event<GameObject*, GameObject*> OnTriggerBegin;
    Event<GameObject*, GameObject*> OnTriggerEnd;

private:
    std::unique_ptr<PhysicsWorld> _world;
    std::vector<RigidBody*> _bodies;
};

}  // namespace engine
