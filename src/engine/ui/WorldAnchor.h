#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

class Transform;

// Keeps a UI element over a point of the 3D scene: each frame its rect is moved so its pivot sits
// where the scene's camera shows the target (plus an offset in world units), whatever the screen's
// aspect ratio. The target is a transform, or the object at a path of the scene found on the first
// frame it exists (a layout file names it so). Without a camera or target, or with the point behind
// the camera, it stays put.
class WorldAnchor : public Component {
public:
    explicit WorldAnchor(Transform* followed = nullptr, glm::vec3 offset = glm::vec3(0.0f))
        : target(followed), worldOffset(offset) {}

    Transform* target;
    glm::vec3 worldOffset;
    // The path of the target ("Places/Place0"), looked up while target is null.
    std::string targetPath;

    // Moves the element now.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void Update() override { Place(); }
};

}  // namespace engine
