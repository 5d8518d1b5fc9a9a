/*
 * Keeps the camera's lens settings from construction, and brings pose, pixel size and aspect up to
 * date each time Current is called. The returned reference points at the member, so a later call
 * changes what earlier callers hold.
 */
#include "engine/graphics/CameraComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

CameraComponent::CameraComponent(float fieldOfView, float nearClip, float farClip) {
    _camera.SetFieldOfView(fieldOfView);
    _camera.SetClipPlanes(nearClip, farClip);
}

const Camera& CameraComponent::Current() {
    const Screen& screen = scene().runtime().screen;
    _camera.SetPosition(transform().Position());
    _camera.SetRotation(transform().Rotation());
    _camera.SetScreenSize(glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    _camera.SetAspect(screen.Aspect());
    return _camera;
}

}  // namespace engine
