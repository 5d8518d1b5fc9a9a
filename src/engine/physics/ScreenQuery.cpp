/*
 * Converts between screen points and the scene through one camera. Picking turns a point into a
 * ray, cuts it at the far plane and hands it to the scene's ray cast; the other direction projects
 * a world point and rejects it unless it lies inside the view.
 */
#include "engine/physics/ScreenQuery.h"

#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"

namespace engine {

std::optional<SceneRaycastHit> ScreenQuery::ObjectAt(glm::vec2 screenPoint, uint32_t layerMask) const {
    if (!_camera) {
        return std::nullopt;
    }
    const Camera& camera = _camera->Current();
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    // The ray starts on the near plane; it ends where it meets the far plane, however slanted.
    const float along = glm::dot(ray.direction, camera.Forward());
    // A ray that does not advance along the view direction never reaches the far plane, and zero
    // would divide below.
    if (along <= 0.0f) {
        return std::nullopt;
    }
    // With clip planes at 1 and 101, a unit ray 60 degrees off the view axis has along = 0.5 and
    // needs length 200 to cover the depth of 100.
    const float length = (camera.FarClip() - camera.NearClip()) / along;
    return _scene.Physics().Raycast(ray.origin, ray.direction, length, layerMask);
}

std::optional<glm::vec2> ScreenQuery::ScreenPointOf(const glm::vec3& world) const {
    if (!_camera) {
        return std::nullopt;
    }
    const Camera& camera = _camera->Current();
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // Both ends of each range count as drawn, so a point exactly on the screen edge or a clip
    // plane still gets a position.
    const bool drawn = viewport.z >= camera.NearClip() && viewport.z <= camera.FarClip() &&
                       viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
    if (!drawn) {
        return std::nullopt;
    }
    return camera.WorldToScreenPoint(world);
}

std::optional<glm::vec2> ScreenQuery::ScreenPointOf(const GameObject& object) const {
    // Tests the object's position alone: an object whose position is off the screen gives nullopt
    // even if part of it shows.
    return ScreenPointOf(object.transform().Position());
}

}  // namespace engine
