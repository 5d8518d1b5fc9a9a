#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshPart.h"

#include <memory>
#include <vector>

namespace engine {

// Draws a model made of primitives at its object's transform. Renderers sharing one parts list
// (one model) are drawn instanced.
class MeshRenderer : public Component {
public:
    MeshRenderer(std::shared_ptr<const std::vector<MeshPart>> meshParts, Material look = {})
        : parts(std::move(meshParts)), material(std::move(look)) {}

    std::shared_ptr<const std::vector<MeshPart>> parts;
    Material material;
    // Multiplies every part's alpha (fades).
    float alpha = 1.0f;
    bool castsShadow = true;
};

}  // namespace engine
