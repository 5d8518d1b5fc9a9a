#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The light of a scene: one directional light, an ambient term and the clear colour.
class Lighting : public Component {
public:
    glm::vec3 direction{-0.3f, -1.0f, -0.4f};
    glm::vec4 color{1.0f};
    glm::vec4 ambient{0.35f, 0.35f, 0.4f, 1.0f};
    glm::vec4 background{0.55f, 0.75f, 0.9f, 1.0f};
};

}  // namespace engine
