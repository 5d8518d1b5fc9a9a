#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Camera.h"

namespace engine {

// A camera placed by its object's transform, sized to the runtime's screen. The board casts its touch
// rays through it and the renderer draws through it.
class CameraComponent : public Component {
public:
    CameraComponent(float fieldOfView = 50.0f, float nearClip = 0.1f, float farClip = 100.0f);

    // On a screen narrower than this shape (width / height) the vertical field of view widens, so the
    // picture keeps the width it has at this shape and nothing at its sides is cut off; 0 keeps the
    // field of view at every shape.
    float keepWidthBelowAspect = 0.0f;

    // The camera as it stands this moment (pose from the transform, aspect from the screen).
    const Camera& Current();
    Ray ScreenPointToRay(const glm::vec2& screenPixels) { return Current().ScreenPointToRay(screenPixels); }
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) { return Current().WorldToScreenPoint(world); }
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) { return Current().WorldToViewportPoint(world); }

    // The vertical field of view (degrees) that keeps the width of `fieldOfView` at `keptAspect` on a
    // screen of `aspect`; `fieldOfView` itself on a screen at least that wide.
    static float FieldOfViewFor(float fieldOfView, float aspect, float keptAspect);

private:
    float _fieldOfView;
    Camera _camera;
};

}  // namespace engine
