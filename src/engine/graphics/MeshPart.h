#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace engine {

enum class PrimitiveShape { Sphere, Box, Cylinder, Cone, Capsule, Torus, Hemisphere };

bool FromName(std::string_view name, PrimitiveShape& out);

// One coloured primitive of a model, in the model's space. size: Sphere/Hemisphere x = radius;
// Box = full size; Cylinder/Cone/Capsule x = radius, y = height (capsule: total length, axis Y);
// Torus x = ring radius, y = tube radius (ring in the XZ plane).
struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 color{1.0f};
    float gloss = 0.3f;
};

}  // namespace engine
