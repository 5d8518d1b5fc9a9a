/*
 * Builds repeatable heaps of random items for physics tests: a static open box, a seeded grid of
 * items above it, a loop that steps until all is at rest, and a pick from inside the heap.
 * DropHeap lays out its grid from the same BoxSize as AddOpenBox, so both need the same one.
 * MiddleItem reads current positions and so belongs after the settling. One generator feeds every
 * random choice of a heap, so adding or removing a draw changes all items after it.
 */
#include "TestHeap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::testheap {

namespace {

float Uniform(std::mt19937& random, float low, float high) {
    // From the raw bits: std's distributions may differ between libraries, this does not.
    float unit = static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
    // The upper 24 of 32 bits fit a float exactly, so unit runs from 0 to just under 1. A unit of
    // 0.5 between 0.25 and 0.5 gives 0.375.
    return low + (high - low) * unit;
}

glm::quat RandomRotation(std::mt19937& random) {
    glm::vec3 axis(Uniform(random, -1, 1), Uniform(random, -1, 1), Uniform(random, -1, 1));
    // An axis of almost no length cannot be normalised without dividing by nearly zero, so the
    // vertical axis takes its place.
    if (glm::length(axis) < 1e-3f) {
        axis = glm::vec3(0, 1, 0);
    }
    return glm::angleAxis(Uniform(random, 0.0f, 6.28f), glm::normalize(axis));
}

BodyDesc StaticBox(const glm::vec3& center, const glm::vec3& halfExtents) {
    BodyDesc desc;
    desc.shapes.push_back(ShapeDesc{ShapeKind::Box, halfExtents});
    desc.isStatic = true;
    desc.layer = kBoxLayer;
    desc.position = center;
    return desc;
}

}  // namespace

std::vector<PhysicsBody*> AddOpenBox(PhysicsWorld& world, const BoxSize& box) {
    constexpr float t = 0.25f;  // half thickness
    float h = box.wallHeight * 0.5f;
    std::vector<PhysicsBody*> parts;
    // Centred at -t with half height t, the floor has its top at y = 0. It reaches 2t past the
    // inner size to lie under the walls' full thickness.
    parts.push_back(world.CreateBody(StaticBox({0, -t, 0}, {box.halfX + 2 * t, t, box.halfZ + 2 * t})));
    parts.push_back(world.CreateBody(StaticBox({-box.halfX - t, h, 0}, {t, h, box.halfZ + 2 * t})));
    parts.push_back(world.CreateBody(StaticBox({box.halfX + t, h, 0}, {t, h, box.halfZ + 2 * t})));
    // The two x walls already cover the corners, so these two span only the inner width.
    parts.push_back(world.CreateBody(StaticBox({0, h, -box.halfZ - t}, {box.halfX, h, t})));
    parts.push_back(world.CreateBody(StaticBox({0, h, box.halfZ + t}, {box.halfX, h, t})));
    return parts;
}

BodyDesc RandomItem(std::mt19937& random) {
    BodyDesc desc;
    desc.freezable = true;
    desc.layer = kItemLayer;
    // Values 0 to 4 pick a single shape and 5 falls to the default, the compound.
    int kind = static_cast<int>(random() % 6);
    switch (kind) {
        case 0:
            desc.shapes.push_back({ShapeKind::Sphere, glm::vec3(Uniform(random, 0.25f, 0.5f))});
            break;
        case 1:
            desc.shapes.push_back(
                {ShapeKind::Box, glm::vec3(Uniform(random, 0.25f, 0.4f), Uniform(random, 0.25f, 0.4f),
                                           Uniform(random, 0.25f, 0.4f))});
            break;
        case 2:
            desc.shapes.push_back({ShapeKind::Cylinder, glm::vec3(Uniform(random, 0.25f, 0.45f),
                                                                  Uniform(random, 0.25f, 0.5f), 0)});
            break;
        case 3:
            desc.shapes.push_back(
                {ShapeKind::Capsule, glm::vec3(Uniform(random, 0.2f, 0.3f), Uniform(random, 0.1f, 0.2f), 0)});
            break;
        case 4:
            desc.shapes.push_back(
                {ShapeKind::Cone, glm::vec3(Uniform(random, 0.3f, 0.45f), Uniform(random, 0.25f, 0.45f), 0)});
            break;
        default:
            // The box spans y from -0.3 to 0.1 and the ball from 0.05 to 0.55, so the two overlap
            // slightly.
            desc.shapes.push_back({ShapeKind::Box, glm::vec3(0.35f, 0.2f, 0.3f), glm::vec3(0, -0.1f, 0)});
            desc.shapes.push_back({ShapeKind::Sphere, glm::vec3(0.25f), glm::vec3(0, 0.3f, 0)});
            break;
    }
    desc.rotation = RandomRotation(random);
    return desc;
}

std::vector<PhysicsBody*> DropHeap(PhysicsWorld& world, int count, uint32_t seed, const BoxSize& box) {
    constexpr float cell = 1.45f;  // items reach at most 0.7 from their centre
    std::mt19937 random(seed);
    // The default box gives 6 / 1.45, so 4 columns, and 10 / 1.45, so 6 rows. Both counts must be
    // at least 1, as the loop divides by them.
    int columns = static_cast<int>(std::floor(2.0f * box.halfX / cell));
    int rows = static_cast<int>(std::floor(2.0f * box.halfZ / cell));
    std::vector<PhysicsBody*> items;
    for (int i = 0; i < count; ++i) {
        // With 4 columns and 6 rows, item 30 goes to layer 1, column 2, row 1.
        int layer = i / (columns * rows);
        int column = i % columns;
        int row = (i / columns) % rows;
        BodyDesc desc = RandomItem(random);
        desc.position =
            glm::vec3((static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * cell +
                          Uniform(random, -0.05f, 0.05f),
                      0.8f + static_cast<float>(layer) * cell,
                      (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * cell +
                          Uniform(random, -0.05f, 0.05f));
        items.push_back(world.CreateBody(desc));
    }
    return items;
}

// The check follows the step, so the smallest count returned is 1.
int StepUntilSettled(PhysicsWorld& world, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        world.Step(PhysicsWorld::kFixedStep);
        if (world.AwakeCount() == 0) {
            return frame;
        }
    }
    return -1;
}

// Scores each item by its distance from the vertical axis plus its distance from 40% of the top
// height; the lowest score wins. With a top of 2.0, an item at (0.3, 1.0, 0.4) scores 0.5 + 0.2 =
// 0.7. An empty list gives null, and the first of equal scores is kept.
PhysicsBody* MiddleItem(const std::vector<PhysicsBody*>& items) {
    float top = 0.0f;
    for (PhysicsBody* item : items) {
        top = std::max(top, item->Position().y);
    }
    PhysicsBody* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (PhysicsBody* item : items) {
        glm::vec3 p = item->Position();
        float score = glm::length(glm::vec2(p.x, p.z)) + std::abs(p.y - top * 0.4f);
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

}  // namespace engine::testheap
