#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A half line: origin and unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera, pure math (the renderer takes its matrices). It looks along its local -Z with
// +Y up. Screen points are pixels from the top-left corner, y down (as SDL and the UI have them);
// viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
class Camera {
public:
    const glm::vec3& Position() const { return _position; }
    void SetPosition(const glm::vec3& position) { _position = position; }
    const glm::quat& Rotation() const { return _rotation; }
    void SetRotation(const glm::quat& rotation) { _rotation = glm::normalize(rotation); }
    // Turns the camera to look at target, keeping up as close to up as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // Vertical field of view, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip);

    // Size of the screen in pixels; also sets the aspect ratio to width / height.
    const glm::vec2& ScreenSize() const { return _screenSize; }
    void SetScreenSize(const glm::vec2& pixels);
    // Width / height of the picture; SetAspect after SetScreenSize overrides it (a letterboxed view).
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }

    glm::vec3 Forward() const { return _rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
    glm::vec3 Up() const { return _rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return _rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    glm::mat4 View() const;
    // OpenGL clip space (depth -1..1).
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const;

    // The ray from the near plane through a screen point (pixels, top-left origin, y down).
    Ray ScreenPointToRay(const glm::vec2& screenPixels) const;
    // The ray from the near plane through a viewport point ((0, 0) bottom-left, (1, 1) top-right).
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // x, y in viewport units; z is the distance in front of the camera along its view axis
    // (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Pixels, top-left origin, y down.
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screenPixels) const;

private:
    float TanHalfFieldOfView() const;

    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _fieldOfView = 60.0f;
    float _near = 0.1f;
    float _far = 100.0f;
    glm::vec2 _screenSize{1080.0f, 1920.0f};
    float _aspect = 1080.0f / 1920.0f;
};

}  // namespace engine
