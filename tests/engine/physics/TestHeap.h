#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine::testheap {

// An open box standing on y = 0: floor and four walls, inner size 2 halfX by 2 halfZ.
struct BoxSize {
    float halfX = 3.0f;
    float halfZ = 5.0f;
    float wallHeight = 3.0f;
};

constexpr uint32_t kBoxLayer = 1u << 0;
constexpr uint32_t kItemLayer = 1u << 1;

std::vector<PhysicsBody*> AddOpenBox(PhysicsWorld& world, const BoxSize& box = {});

// One freezable item 0.5 to 1 unit across: sphere, box, cylinder, capsule, cone, or a compound of a
// box with a ball on top, picked by the generator.
BodyDesc RandomItem(std::mt19937& random);

// Drops count items in layers of a grid above the box, without overlaps.
std::vector<PhysicsBody*> DropHeap(PhysicsWorld& world, int count, uint32_t seed, const BoxSize& box = {});

// Steps whole frames until nothing is awake; returns the frames taken, or -1 after maxFrames.
int StepUntilSettled(PhysicsWorld& world, int maxFrames);

// The item with others resting on it nearest the middle of the heap: lower than the heap's top, closest
// to the box's vertical axis.
PhysicsBody* MiddleItem(const std::vector<PhysicsBody*>& items);

}  // namespace engine::testheap
