/*
 * Turns a model's parts into one vertex list and one triangle index list in model space. Build
 * picks the cut counts for the wanted detail, then AddPart places each part and hands it to the
 * helper for its shape; round shapes are mostly a profile spun about Y, with discs closing the
 * open ends. The helpers write through Vertex, which appends to the shared list and returns an
 * absolute index, so parts simply follow one another. Triangles run counter-clockwise seen from
 * outside, and the scene's back-face culling depends on that.
 */
#include "platform/gl/ModelGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Rotates first, about the part's own origin, and moves second; the other way round, a part away
// from the model's centre would swing around it. No scale goes in here: sizes are built into the
// points, and Vertex relies on that for its normals.
glm::mat4 PartMatrix(const engine::MeshPart& part) {
    return glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation);
}

}  // namespace

ModelGeometry::Cuts ModelGeometry::CutsOf(ModelDetail detail) {
    // Items are small on screen (an item is 30 to 120 pixels across even on a 1080 x 1920 screen), and
    // the smooth normals hide the facets: the full counts look round there; the reduced ones are for
    // items only a few dozen pixels across, where a software renderer's frame goes into triangles.
    switch (detail) {
        case ModelDetail::Full:
            // A full sphere comes out as 5 rings of 10 vertices plus 2 poles: 52 vertices and 100
            // triangles. The reduced cuts give 48 triangles, the coarse ones 10.
            return Cuts{10, 6, 12, 6};
        case ModelDetail::Reduced:
            return Cuts{8, 4, 10, 4};
        case ModelDetail::Coarse:
            break;
    }
    // The sphere rings must stay at 2 or more, because hemispheres and capsule caps take half of
    // them and divide by the result.
    return Cuts{5, 2, 6, 3};
}

ModelGeometry ModelGeometry::Build(const std::vector<engine::MeshPart>& parts, ModelDetail detail) {
    ModelGeometry g;
    // Set before any part is added, since the shape helpers read the cuts while they build.
    g._cuts = CutsOf(detail);
    for (const auto& part : parts) {
        g.AddPart(part);
    }
    return g;
}

// The normal goes through the upper 3x3 of the matrix alone, so the part's position does not bend
// it. That is right only while the matrix holds no uneven scale.
uint32_t ModelGeometry::Vertex(const glm::mat4& m, const engine::MeshPart& part, glm::vec3 p, glm::vec3 n) {
    const glm::vec3 world = glm::vec3(m * glm::vec4(p, 1.0f));
    const glm::vec3 normal = glm::normalize(glm::mat3(m) * n);
    vertices.push_back(ModelVertex{world, normal, part.color, part.gloss});
    return static_cast<uint32_t>(vertices.size() - 1);
}

// What size means depends on the shape: a box has full edge lengths, a cylinder or cone a radius
// in x and a full height in y, a capsule its radius and total length, a torus the ring's radius
// and the tube's.
void ModelGeometry::AddPart(const engine::MeshPart& part) {
    const glm::mat4 m = PartMatrix(part);
    using S = engine::PrimitiveShape;
    const float r = part.size.x;
    switch (part.shape) {
        case S::Sphere:
            AddSphere(m, part, false);
            break;
        case S::Hemisphere:
            AddSphere(m, part, true);
            // The dome is open underneath, so a disc facing down closes it at y = 0.
            AddDisc(m, part, r, 0.0f, false, _cuts.round);
            break;
        case S::Box:
            AddBox(m, part);
            break;
        case S::Cylinder: {
            const float h = part.size.y * 0.5f;
            // The wall has only two rows with purely sideways normals. The end discs bring their
            // own vertices, which keeps the rims sharp instead of shading them round.
            AddLathe(m, part, {{r, -h}, {r, h}}, {{1, 0}, {1, 0}}, _cuts.round);
            AddDisc(m, part, r, h, true, _cuts.round);
            AddDisc(m, part, r, -h, false, _cuts.round);
            break;
        }
        case S::Cone: {
            const float h = part.size.y * 0.5f;
            // The slope runs from (r, -h) to (0, h), that is along (-r, height), and (height, r)
            // is at right angles to it. With radius 3 and height 4 the normal is (0.8, 0.6).
            const glm::vec2 n = glm::normalize(glm::vec2(part.size.y, r));
            AddLathe(m, part, {{r, -h}, {0.0f, h}}, {n, n}, _cuts.round);
            AddDisc(m, part, r, -h, false, _cuts.round);
            break;
        }
        case S::Capsule: {
            // Total length along Y; the straight part is what the caps leave.
            const float half = std::max(0.0f, part.size.y * 0.5f - r);
            // Both caps and the straight part form a single profile, from the bottom pole to the
            // top one. The lower cap ends at y = -half and the upper begins at y = +half with the
            // same sideways normal, so joining those two rows makes the straight wall. With radius
            // 0.5 and length 2, half is 0.5 and the ends lie at -1 and 1.
            std::vector<glm::vec2> profile, normals;
            const int capRings = _cuts.sphereRings / 2;
            for (int i = 0; i <= capRings; ++i) {
                const float a =
                    -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
                profile.push_back({r * std::cos(a), -half + r * std::sin(a)});
                normals.push_back({std::cos(a), std::sin(a)});
            }
            for (int i = 0; i <= capRings; ++i) {
                const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
                profile.push_back({r * std::cos(a), half + r * std::sin(a)});
                normals.push_back({std::cos(a), std::sin(a)});
            }
            AddLathe(m, part, profile, normals, _cuts.round);
            break;
        }
        case S::Torus:
            AddTorus(m, part);
            break;
    }
}

void ModelGeometry::AddSphere(const glm::mat4& m, const engine::MeshPart& part, bool upperHalfOnly) {
    const float r = part.size.x;
    std::vector<glm::vec2> profile, normals;
    const int rings = upperHalfOnly ? _cuts.sphereRings / 2 : _cuts.sphereRings;
    // The angle is a latitude: -90 degrees is the bottom pole, 0 the equator, 90 the top. Half a
    // sphere starts at the equator with half the rings, so its facets match a whole sphere's.
    const float start = upperHalfOnly ? 0.0f : -kPi * 0.5f;
    for (int i = 0; i <= rings; ++i) {
        const float a = start + (kPi * 0.5f - start) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({r * std::cos(a), r * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    AddLathe(m, part, profile, normals, _cuts.round);
}

// Makes a row of vertices for each profile point, then joins neighbouring rows with two triangles
// per segment. The profile has to run from bottom to top, or the triangles would face inwards, and
// needs one normal per point.
void ModelGeometry::AddLathe(const glm::mat4& m, const engine::MeshPart& part,
                             const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
                             int segments) {
    // Every vertex is shaded once per item, so none is made twice: a ring closes on its first vertex
    // (there are no texture seams), and a pole, where the ring shrinks to a point with one normal, is
    // one vertex. A cone's tip keeps its ring: its normals differ around it.
    const auto count = static_cast<uint32_t>(segments);
    std::vector<uint32_t> rowStart;
    std::vector<bool> pole;
    for (size_t i = 0; i < profile.size(); ++i) {
        rowStart.push_back(static_cast<uint32_t>(vertices.size()));
        // The tolerance is needed because the cosine of a quarter turn in floats is tiny but not
        // exactly zero. The normal is tested too, which is what tells a sphere's pole from a
        // cone's tip.
        pole.push_back(std::abs(profile[i].x) < 1e-6f && std::abs(normals[i].x) < 1e-6f);
        for (int s = 0; s < (pole.back() ? 1 : segments); ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            const glm::vec3 p(profile[i].x * c, profile[i].y, profile[i].x * sn);
            const glm::vec3 n(normals[i].x * c, normals[i].y, normals[i].x * sn);
            Vertex(m, part, p, glm::length(n) > 0.0f ? n : glm::vec3(0, 1, 0));
        }
    }
    // Maps a row and segment to a vertex: segment 10 of 10 wraps to 0, and every segment of a pole
    // row gives its single vertex.
    const auto at = [&](size_t row, uint32_t s) { return rowStart[row] + (pole[row] ? 0u : s % count); };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t s = 0; s < count; ++s) {
            const uint32_t a = at(i, s), a1 = at(i, s + 1), b = at(i + 1, s), b1 = at(i + 1, s + 1);
            // Counter-clockwise seen from outside; a pole leaves one triangle of the two.
            if (!pole[i + 1]) {
                indices.insert(indices.end(), {a1, b, b1});
            }
            if (!pole[i]) {
                indices.insert(indices.end(), {a, b, a1});
            }
        }
    }
}

void ModelGeometry::AddDisc(const glm::mat4& m, const engine::MeshPart& part, float radius, float y,
                            bool facingUp, int segments) {
    const glm::vec3 n(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    // The centre goes in first, so the rim vertices are centre + 1 onwards and the last one wraps
    // back to centre + 1.
    const uint32_t centre = Vertex(m, part, glm::vec3(0.0f, y, 0.0f), n);
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vertex(m, part, glm::vec3(radius * std::cos(a), y, radius * std::sin(a)), n);
    }
    const auto count = static_cast<uint32_t>(segments);
    for (uint32_t s = 0; s < count; ++s) {
        const uint32_t a = centre + 1 + s;
        const uint32_t next = centre + 1 + (s + 1) % count;
        // Seen from above, rising angles run clockwise, so the upper face takes the rim backwards
        // and the lower face forwards.
        if (facingUp) {
            indices.insert(indices.end(), {centre, next, a});
        } else {
            indices.insert(indices.end(), {centre, a, next});
        }
    }
}

// Six faces with four vertices each, 24 in all, because a corner shared by three faces would need
// three normals.
void ModelGeometry::AddBox(const glm::mat4& m, const engine::MeshPart& part) {
    const glm::vec3 h = part.size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3];
            // Turning v along with the normal keeps u x v pointing outwards on both sides of an
            // axis, so one index order serves all six faces. For size (2, 4, 6) the first corner
            // of the +X face is (1, -1, -1) times (1, 2, 3), or (1, -2, -3).
            const glm::vec3 v = axes[(axis + 2) % 3] * sign;
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                Vertex(m, part, (n + u * c.x + v * c.y) * h, n);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void ModelGeometry::AddTorus(const glm::mat4& m, const engine::MeshPart& part) {
    const float ring = part.size.x;
    const float tube = part.size.y;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Both circles close on their first vertex, as the lathe's rings do.
    for (int i = 0; i < _cuts.torusRing; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(_cuts.torusRing);
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j < _cuts.torusTube; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(_cuts.torusTube);
            // Runs around the tube: b = 0 points away from the torus's centre, a quarter turn
            // points up. The same unit vector times the tube's radius leads from the ring to the
            // surface.
            const glm::vec3 n = out * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
            Vertex(m, part, out * ring + n * tube, n);
        }
    }
    const auto ringSegments = static_cast<uint32_t>(_cuts.torusRing);
    const auto tubeSegments = static_cast<uint32_t>(_cuts.torusTube);
    // Vertices are stored tube by tube, so ring step i starts at i * tubeSegments; both indices
    // wrap to close the surface. With 12 by 6 cuts, (12, 6) is vertex 0 again.
    const auto at = [&](uint32_t i, uint32_t j) {
        return base + (i % ringSegments) * tubeSegments + j % tubeSegments;
    };
    for (uint32_t i = 0; i < ringSegments; ++i) {
        for (uint32_t j = 0; j < tubeSegments; ++j) {
            const uint32_t a = at(i, j), a1 = at(i, j + 1), b = at(i + 1, j), b1 = at(i + 1, j + 1);
            indices.insert(indices.end(), {a, a1, b, a1, b1, b});
        }
    }
}

glm::vec3 ModelGeometry::BoundsMin() const {
    glm::vec3 lo(std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
    }
    // Without vertices the start value would come out as a huge bound, so an empty model reports
    // zero.
    return vertices.empty() ? glm::vec3(0.0f) : lo;
}

glm::vec3 ModelGeometry::BoundsMax() const {
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        hi = glm::max(hi, v.position);
    }
    return vertices.empty() ? glm::vec3(0.0f) : hi;
}

}  // namespace platform::gl
