/*
 * Turns a camera pose and lens settings into matrices, and converts between world, viewport and
 * screen points. The picking rays and WorldToViewportPoint use the same half-angle tangent and
 * aspect, so they undo each other. Screen conversions go through viewport space, where y is
 * flipped.
 */
#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 direction = target - _position;
    float length = glm::length(direction);
    // Written as a negation so that a NaN length also leaves the rotation as it was.
    if (!(length > 0.0f)) {
        return;
    }
    direction /= length;
    glm::vec3 stableUp = up;
    // Looking along up leaves the roll undefined: borrow another axis for it.
    if (glm::length(glm::cross(direction, stableUp)) < 1e-4f) {
        stableUp = std::abs(direction.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    _rotation = glm::normalize(glm::quatLookAtRH(direction, glm::normalize(stableUp)));
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _near = nearClip;
    _far = farClip;
}

void Camera::SetScreenSize(const glm::vec2& pixels) {
    // A minimised window reports 0 x 0; keep the mapping finite.
    _screenSize = glm::max(pixels, glm::vec2(1.0f));
    _aspect = _screenSize.x / _screenSize.y;
}

glm::mat4 Camera::View() const {
    // The conjugate is the inverse only for a unit quaternion, which is why the setters normalize
    // _rotation.
    return glm::mat4_cast(glm::conjugate(_rotation)) * glm::translate(glm::mat4(1.0f), -_position);
}

glm::mat4 Camera::Projection() const {
    return glm::perspective(glm::radians(_fieldOfView), _aspect, _near, _far);
}

glm::mat4 Camera::ViewProjection() const {
    return Projection() * View();
}

float Camera::TanHalfFieldOfView() const {
    return std::tan(glm::radians(_fieldOfView) * 0.5f);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPixels) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPixels));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    float tanHalf = TanHalfFieldOfView();
    glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // A point on the plane one unit ahead; scaling it by _near puts the origin on the near plane.
    // At 60 degrees and aspect 0.5625, viewport (1, 0.5) gives (0.325, 0, -1).
    glm::vec3 local(ndc.x * tanHalf * _aspect, ndc.y * tanHalf, -1.0f);
    Ray ray;
    ray.origin = _position + _rotation * (local * _near);
    ray.direction = glm::normalize(_rotation * local);
    return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::conjugate(_rotation) * (world - _position);
    float depth = -local.z;
    // A point level with the camera has no projection; the centre is returned to avoid dividing by
    // 0.
    if (depth == 0.0f) {
        return glm::vec3(0.5f, 0.5f, 0.0f);
    }
    float tanHalf = TanHalfFieldOfView();
    return glm::vec3(0.5f + 0.5f * local.x / (depth * tanHalf * _aspect),
                     0.5f + 0.5f * local.y / (depth * tanHalf), depth);
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 viewport = WorldToViewportPoint(world);
    // Depth is dropped, so points behind the camera also yield pixels; check z of the viewport
    // point first. On 1080 x 1920, viewport (0.5, 0.75) becomes (540, 480).
    return glm::vec2(viewport.x * _screenSize.x, (1.0f - viewport.y) * _screenSize.y);
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screenPixels) const {
    return glm::vec2(screenPixels.x / _screenSize.x, 1.0f - screenPixels.y / _screenSize.y);
}

}  // namespace engine
