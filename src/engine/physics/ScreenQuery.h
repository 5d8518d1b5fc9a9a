#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class CameraComponent;
class Scene;

// What a finger and an eye meet on the screen through one camera: the object under a screen point,
// and the screen point where an object shows. Screen points are pixels of the runtime's screen,
// top-left origin, y down. A null camera shows nothing and has nothing under any point.
class ScreenQuery {
public:
    ScreenQuery(Scene& scene, CameraComponent* camera) : _scene(scene), _camera(camera) {}

    // The closest body whose layer is in layerMask on the camera's ray through the point, from the
    // near plane to the far plane (what the camera draws), frozen bodies and triggers included.
    std::optional<SceneRaycastHit> ObjectAt(glm::vec2 screenPoint, uint32_t layerMask) const;
    // The T on the object hit there or on its nearest ancestor that has one (null when none).
    template <class T>
    T* ComponentAt(glm::vec2 screenPoint, uint32_t layerMask) const {
        const auto hit = ObjectAt(screenPoint, layerMask);
        return hit && hit->object ? hit->object->GetComponentInParent<T>() : nullptr;
    }

    // Where a world point shows, or nullopt when the camera does not draw it: off the screen, behind
    // the camera, or nearer than its near plane or beyond its far plane.
    std::optional<glm::vec2> ScreenPointOf(const glm::vec3& world) const;
    // Where the object's position shows, as above.
    std::optional<glm::vec2> ScreenPointOf(const GameObject& object) const;

private:
    Scene& _scene;
    CameraComponent* _camera;
};

}  // namespace engine
