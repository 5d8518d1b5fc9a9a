/*
 * Brings a plain Camera up to date from the object's transform and the runtime's screen each time
 * it is asked for, widening the field of view on narrow screens.
 */
#include "engine/graphics/CameraComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace engine {

CameraComponent::CameraComponent(float fieldOfView, float nearClip, float farClip)
    : _fieldOfView(fieldOfView) {
    _camera.SetFieldOfView(fieldOfView);
    _camera.SetClipPlanes(nearClip, farClip);
}

float CameraComponent::FieldOfViewFor(float fieldOfView, float aspect, float keptAspect) {
    if (keptAspect <= 0.0f || aspect <= 0.0f || aspect >= keptAspect) {
        return fieldOfView;
    }
    // The horizontal half-angle's tangent is tan(vertical half-angle) * aspect: keep it.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * keptAspect / aspect;
    // With 60 degrees kept at aspect 0.5, a screen of 0.25 doubles the tangent from 0.577 to
    // 1.155, giving about 98 degrees.
    return glm::degrees(2.0f * std::atan(tanHalf));
}

const Camera& CameraComponent::Current() {
    const Screen& screen = scene().runtime().screen;
    _camera.SetPosition(transform().Position());
    _camera.SetRotation(transform().Rotation());
    _camera.SetScreenSize(glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    _camera.SetAspect(screen.Aspect());
    // Starts from the stored _fieldOfView, not the camera's last value, so the widening does not
    // build up over calls.
    _camera.SetFieldOfView(FieldOfViewFor(_fieldOfView, screen.Aspect(), keepWidthBelowAspect));
    return _camera;
}

}  // namespace engine
