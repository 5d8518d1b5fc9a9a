/*
 * Reads item models from authored data into templates that can be shared. The library reader takes
 * two lists of models, and each model reads its parts and colliders through the Read overload of
 * the entry type; both of those use the same helpers for sizes and offsets. Shape names and ranges
 * are checked as the values come in, the reach of the colliders once a model has all of them, and
 * the uniqueness of names after both lists are read. Only then are the library's lists filled.
 */
#include "game/board/ItemModelTemplate.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include "engine/core/Transform.h"
#include "engine/graphics/ColorText.h"

#include <cmath>
#include <set>

namespace game::items {
namespace {

glm::vec4 ParseColor(const engine::DataReader& r, const std::string& field, const std::string& text) {
    // Starts as opaque white, so a component the parser leaves alone stays 1.
    glm::vec4 color(1.0f);
    if (!engine::ParseHexColor(text, color)) {
        r.Fail(field, "must be a colour \"#rrggbb\"");
    }
    return color;
}

// Primitive sizes are authored by name (radius, height, size, tube); the mesh form keeps them in one vector.
glm::vec3 ReadSize(engine::DataReader& r, engine::PrimitiveShape shape) {
    using S = engine::PrimitiveShape;
    // Each shape fills the vector from x onwards, because the range check below looks just at the
    // leading components. The unused ones stay 0.
    glm::vec3 size(0.0f);
    switch (shape) {
        case S::Box:
            r.Required("size", size);
            break;
        case S::Sphere:
        case S::Hemisphere:
            r.Required("radius", size.x);
            break;
        case S::Cylinder:
        case S::Cone:
        case S::Capsule:
            r.Required("radius", size.x);
            r.Required("height", size.y);
            break;
        case S::Torus:
            r.Required("radius", size.x);
            r.Required("tube", size.y);
            break;
    }
    // Every authored dimension: a part or a collider of no size cannot be seen or tapped.
    const int dimensions = shape == S::Box ? 3 : (shape == S::Sphere || shape == S::Hemisphere ? 1 : 2);
    for (int i = 0; i < dimensions; ++i) {
        // The condition is negated so that NaN, which fails every comparison, is refused too.
        if (!(size[i] > 0.0f && size[i] <= 10.0f)) {
            r.Fail("has a size out of range: each must be above 0 and at most 10");
        }
    }
    return size;
}

// A part's or a collider's place in its model: within the reach of a model's sizes.
void ReadOffset(engine::DataReader& r, glm::vec3& out) {
    r.Optional("position", out);
    engine::DataChecks::CheckVector(r, r.Field("position"), out, -10.0f, 10.0f);
}

// A type of its own gives the reader a Read overload to call for each element of "parts"; the
// model keeps just the part inside.
struct PartEntry {
    engine::MeshPart part;
};

void Read(engine::DataReader& r, PartEntry& entry) {
    std::string shape, color;
    r.Required("shape", shape);
    if (!engine::FromName(shape, entry.part.shape)) {
        r.Fail(r.Path() + ".shape", "names no shape: \"" + shape + "\"");
    }
    entry.part.size = ReadSize(r, entry.part.shape);
    ReadOffset(r, entry.part.position);
    glm::vec3 euler(0.0f);
    r.Optional("rotation", euler);
    entry.part.rotation = engine::Transform::FromEuler(euler);
    r.Required("color", color);
    entry.part.color = ParseColor(r, r.Path() + ".color", color);
    r.Optional("gloss", entry.part.gloss);
}

struct ColliderEntry {
    engine::ShapeDesc shape;
};

// Turns authored full sizes into what the physics shape holds: radii stay, box edges and heights
// are halved. A box of 2 x 1 x 4 becomes (1, 0.5, 2), and a cylinder of radius 0.5 and height 3
// becomes (0.5, 1.5, 0.5).
void Read(engine::DataReader& r, ColliderEntry& entry) {
    using S = engine::PrimitiveShape;
    std::string shape;
    r.Required("shape", shape);
    S kind;
    // Torus and hemisphere are valid for a part but have no case in the switch below. The order of
    // the tests matters: kind is read only after FromName has succeeded.
    if (!engine::FromName(shape, kind) || kind == S::Torus || kind == S::Hemisphere) {
        r.Fail(r.Path() + ".shape", "must be sphere, box, cylinder, capsule or cone");
    }
    const glm::vec3 size = ReadSize(r, kind);
    auto& d = entry.shape;
    switch (kind) {
        case S::Sphere:
            d.kind = engine::ShapeKind::Sphere;
            d.size = glm::vec3(size.x);
            break;
        case S::Box:
            d.kind = engine::ShapeKind::Box;
            d.size = size * 0.5f;
            break;
        case S::Cylinder:
            d.kind = engine::ShapeKind::Cylinder;
            d.size = {size.x, size.y * 0.5f, size.x};
            break;
        case S::Cone:
            d.kind = engine::ShapeKind::Cone;
            d.size = {size.x, size.y * 0.5f, size.x};
            break;
        // Authored capsules give their whole length; the physics wants the half length of the middle.
        case S::Capsule:
            d.kind = engine::ShapeKind::Capsule;
            // A length of 2 with radius 0.5 leaves a half length of 0.5. A length shorter than the
            // two caps, say 0.6 with the same radius, would give -0.2 and is held at 0, which
            // leaves a sphere.
            d.size = {size.x, std::max(0.0f, size.y * 0.5f - size.x), size.x};
            break;
        default:
            break;
    }
    ReadOffset(r, d.position);
    glm::vec3 euler(0.0f);
    r.Optional("rotation", euler);
    d.rotation = engine::Transform::FromEuler(euler);
}

// How far a collider reaches from its own centre, whichever way it is turned.
float ReachOf(const engine::ShapeDesc& d) {
    using K = engine::ShapeKind;
    switch (d.kind) {
        case K::Sphere:
            return d.size.x;
        case K::Box:
            // The size holds half extents, so its length is the distance to a corner: (1, 2, 2)
            // reaches 3.
            return glm::length(d.size);
        case K::Capsule:
            // The half length covers just the middle, so the radius of a cap comes on top.
            return d.size.x + d.size.y;
        case K::Cylinder:
        case K::Cone:
            return std::hypot(d.size.x, d.size.y);
    }
    return 0.0f;
}

// Whether the colliders, taken together, span the model's centre, where a tap on the item is aimed
// (a ring or a horseshoe may leave the centre itself open).
bool SpanTheCentre(const std::vector<engine::ShapeDesc>& colliders) {
    // Starts inside out, so the first collider sets both corners. An empty list would leave it so
    // and give false.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const engine::ShapeDesc& d : colliders) {
        // Each collider counts as a cube with ReachOf as its half edge. Two spheres of radius 0.5
        // at x = -2 and x = 2 span -2.5 to 2.5 and pass, though neither covers 0; the second alone
        // would start at 1.5 and fail.
        low = glm::min(low, d.position - glm::vec3(ReachOf(d)));
        high = glm::max(high, d.position + glm::vec3(ReachOf(d)));
    }
    return glm::all(glm::lessThanEqual(low, glm::vec3(0.0f))) &&
           glm::all(glm::greaterThanEqual(high, glm::vec3(0.0f)));
}

struct ModelEntry {
    // Copying an entry copies this pointer, not the model, so the template filled by Read is the
    // one that reaches the library.
    std::shared_ptr<ItemModelTemplate> model = std::make_shared<ItemModelTemplate>();
};

void Read(engine::DataReader& r, ModelEntry& entry) {
    auto& m = *entry.model;
    r.Required("name", m.name);
    r.Required("tag", m.tag);
    r.Optional("dontUse", m.dontUse);
    r.Optional("sizeInPercent", m.sizeInPercent);
    if (m.sizeInPercent <= 0.0f || m.sizeInPercent > 1000.0f) {
        r.Fail(r.Path() + ".sizeInPercent", "must be above 0 and at most 1000");
    }
    r.Optional("rotation", m.rotation);
    std::vector<PartEntry> parts;
    r.Required("parts", parts);
    std::vector<ColliderEntry> colliders;
    r.Required("colliders", colliders);
    if (parts.empty() || colliders.empty()) {
        r.Fail("needs at least one part and one collider");
    }
    // Filled while it can still be changed, then kept in the template as a pointer to const, so
    // those who share the parts cannot alter them through it.
    auto meshParts = std::make_shared<std::vector<engine::MeshPart>>();
    for (auto& p : parts) {
        meshParts->push_back(p.part);
    }
    m.parts = meshParts;
    for (auto& c : colliders) {
        m.colliders.push_back(c.shape);
    }
    // A model whose colliders stand off its middle takes no tap aimed at it.
    if (!SpanTheCentre(m.colliders)) {
        r.Fail(r.Field("colliders"), "must span the model's centre, where a tap on the item is aimed");
    }
}

ItemModelList ToList(std::vector<ModelEntry>& entries) {
    ItemModelList list;
    for (auto& e : entries) {
        list.push_back(e.model);
    }
    return list;
}

}  // namespace

void Read(engine::DataReader& reader, ItemModelLibrary& library) {
    std::vector<ModelEntry> models, tutorial;
    engine::DataChecks::List(reader, "models", models, 1, engine::DataReader::kMostListEntries);
    engine::DataChecks::List(reader, "tutorialModels", tutorial, 1, engine::DataReader::kMostListEntries);
    std::set<std::string> names;
    // One set serves both lists, so a tutorial model may not repeat the name of a normal one
    // either.
    for (auto* list : {&models, &tutorial}) {
        for (auto& e : *list) {
            if (!names.insert(e.model->name).second) {
                reader.Fail("models", "has two models named \"" + e.model->name + "\"");
            }
        }
    }
    library.models = ToList(models);
    library.tutorialModels = ToList(tutorial);
}

}  // namespace game::items
