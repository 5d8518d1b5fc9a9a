/*
 * Looks up a primitive shape by its lower-case name in a small fixed table. The match is exact and
 * case-sensitive, so "Box" fails, and on failure out keeps the value the caller gave it.
 */
#include "engine/graphics/MeshPart.h"

namespace engine {

bool FromName(std::string_view name, PrimitiveShape& out) {
    struct Entry {
        std::string_view name;
        PrimitiveShape shape;
    };
    static constexpr Entry kShapes[] = {
        {"sphere", PrimitiveShape::Sphere},         {"box", PrimitiveShape::Box},
        {"cylinder", PrimitiveShape::Cylinder},     {"cone", PrimitiveShape::Cone},
        {"capsule", PrimitiveShape::Capsule},       {"torus", PrimitiveShape::Torus},
        {"hemisphere", PrimitiveShape::Hemisphere},
    };
    for (const auto& e : kShapes) {
        if (e.name == name) {
            out = e.shape;
            return true;
        }
    }
    return false;
}

}  // namespace engine
