#pragma once

#include "engine/graphics/MeshPart.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform::gl {

// One vertex of a model: position and normal in model space, the part's colour and gloss.
struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    float gloss;
};

// How finely round parts are cut: Full looks round on any screen; Reduced has about half the
// triangles, which cannot be told apart on an item a few dozen pixels across; Coarse is a rough
// stand-in for maps that are blurred anyway (the sky's occlusion).
enum class ModelDetail { Full = 0, Reduced = 1, Coarse = 2 };

// The triangles of a whole model, its parts merged, so one instanced draw call draws every item of
// that model. Pure geometry (no GL), built once per model.
class ModelGeometry {
public:
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;

    // Every part of the model, each at its position, rotation and size.
    static ModelGeometry Build(const std::vector<engine::MeshPart>& parts,
                               ModelDetail detail = ModelDetail::Full);
    // One part alone.
    void AddPart(const engine::MeshPart& part);

    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    struct Cuts {
        int round;        // segments around a round part
        int sphereRings;  // rings from pole to pole
        int torusRing;
        int torusTube;
    };
    static Cuts CutsOf(ModelDetail detail);

    Cuts _cuts = CutsOf(ModelDetail::Full);

    void AddSphere(const glm::mat4& m, const engine::MeshPart& part, bool upperHalfOnly);
    void AddBox(const glm::mat4& m, const engine::MeshPart& part);
    // A surface of revolution about Y through the profile points (radius, y) with their 2D normals.
    void AddLathe(const glm::mat4& m, const engine::MeshPart& part, const std::vector<glm::vec2>& profile,
                  const std::vector<glm::vec2>& normals, int segments);
    void AddDisc(const glm::mat4& m, const engine::MeshPart& part, float radius, float y, bool facingUp,
                 int segments);
    void AddTorus(const glm::mat4& m, const engine::MeshPart& part);
    uint32_t Vertex(const glm::mat4& m, const engine::MeshPart& part, glm::vec3 p, glm::vec3 n);
};

}  // namespace platform::gl
