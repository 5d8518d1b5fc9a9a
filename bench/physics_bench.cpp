// Cost of a heap of items per physics step: bare Bullet against PhysicsWorld, falling and settled,
// and a ray test against a settled heap. Times are per fixed 1/60 s step on one core.

#include "BareBulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::BodyDesc;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::ShapeDesc;
using engine::ShapeKind;
using Clock = std::chrono::steady_clock;

constexpr float kStep = PhysicsWorld::kFixedStep;
constexpr int kFallingSteps = 180;  // the first 3 s after the drop: the heap falls and piles up
constexpr float kHalfX = 3.0f;
constexpr float kHalfZ = 5.0f;
constexpr float kWallHeight = 5.0f;  // 300 items heap up to 3 units: lower walls spill some

// Keeps the top 24 bits of the draw, which a float holds exactly, and divides them by 2^24, so the
// fraction stays below 1. A draw of 0x80000000 becomes 8388608 / 16777216 = 0.5, which for the
// range -1 to 1 gives 0. Unlike std::uniform_real_distribution, this arithmetic does not depend on
// the standard library.
float Uniform(std::mt19937& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}

// The open box and the heap, as descriptions both worlds are built from.
std::vector<BodyDesc> BoxParts() {
    // Half the thickness of the floor and walls. Each part is pushed outward by it, so the inner
    // faces lie exactly on the bounds: the left wall is centred at x = -3.25 and its face is at
    // -3, while the floor's top is at y = 0.
    constexpr float t = 0.25f;
    float h = kWallHeight * 0.5f;
    auto part = [](glm::vec3 center, glm::vec3 half) {
        BodyDesc desc;
        desc.shapes = {ShapeDesc{ShapeKind::Box, half}};
        desc.isStatic = true;
        desc.position = center;
        return desc;
    };
    // The floor and the two side walls reach 2t past the ends, and the end walls fit between the
    // side walls, so the corners have no gaps.
    return {part({0, -t, 0}, {kHalfX + 2 * t, t, kHalfZ + 2 * t}),
            part({-kHalfX - t, h, 0}, {t, h, kHalfZ + 2 * t}),
            part({kHalfX + t, h, 0}, {t, h, kHalfZ + 2 * t}), part({0, h, -kHalfZ - t}, {kHalfX, h, t}),
            part({0, h, kHalfZ + t}, {kHalfX, h, t})};
}

// Returns an item's first shape and appends any further one to extra, which the caller must add
// after it. The cases use different numbers of draws, so changing one case changes all the items
// that follow it in the heap.
ShapeDesc RandomShape(std::mt19937& random, std::vector<ShapeDesc>& extra) {
    switch (random() % 6) {
        case 0:
            return {ShapeKind::Sphere, glm::vec3(Uniform(random, 0.25f, 0.5f))};
        case 1:
            return {ShapeKind::Box, glm::vec3(Uniform(random, 0.25f, 0.4f), Uniform(random, 0.25f, 0.4f),
                                              Uniform(random, 0.25f, 0.4f))};
        case 2:
            return {ShapeKind::Cylinder,
                    glm::vec3(Uniform(random, 0.25f, 0.45f), Uniform(random, 0.25f, 0.5f), 0)};
        case 3:
            return {ShapeKind::Capsule,
                    glm::vec3(Uniform(random, 0.2f, 0.3f), Uniform(random, 0.1f, 0.2f), 0)};
        case 4:
            return {ShapeKind::Cone,
                    glm::vec3(Uniform(random, 0.3f, 0.45f), Uniform(random, 0.25f, 0.45f), 0)};
        default:
            // The only item made of two shapes: the sphere goes out through extra and the box is
            // returned.
            extra.push_back({ShapeKind::Sphere, glm::vec3(0.25f), glm::vec3(0, 0.3f, 0)});
            return {ShapeKind::Box, glm::vec3(0.35f, 0.2f, 0.3f), glm::vec3(0, -0.1f, 0)};
    }
}

// Lays the items out on a grid of layers above the floor, each with a random shape and rotation.
// The same count and seed give the same heap within one build, which is what makes the two worlds
// comparable.
std::vector<BodyDesc> Heap(int count, uint32_t seed) {
    constexpr float cell = 1.45f;
    std::mt19937 random(seed);
    // With a cell of 1.45 this gives 4 columns (6 / 1.45 = 4.1) and 6 rows (10 / 1.45 = 6.9), so
    // 24 items to a layer and 13 layers for 300 items.
    int columns = static_cast<int>(2.0f * kHalfX / cell);
    int rows = static_cast<int>(2.0f * kHalfZ / cell);
    std::vector<BodyDesc> items;
    for (int i = 0; i < count; ++i) {
        BodyDesc desc;
        // Matters only to PhysicsWorld: the bare world's Add does not read it.
        desc.freezable = true;
        std::vector<ShapeDesc> extra;
        desc.shapes.push_back(RandomShape(random, extra));
        desc.shapes.insert(desc.shapes.end(), extra.begin(), extra.end());
        glm::vec3 axis(Uniform(random, -1, 1), Uniform(random, -1, 1), Uniform(random, -1, 1));
        // The small nudge keeps an all-zero draw from being normalised, which would give a
        // rotation of NaNs.
        desc.rotation =
            glm::angleAxis(Uniform(random, 0.0f, 6.28f), glm::normalize(axis + glm::vec3(0, 1e-3f, 0)));
        int layer = i / (columns * rows);
        // Columns fill first, then rows, then layers, centred on the box. Item 30 is in column 2,
        // row 1, layer 1, so before the jitter it starts at x = 0.725, y = 2.25, z = -2.175. The
        // jitter of up to 0.05 leaves the centres of neighbours in a row at least 1.35 apart.
        desc.position = glm::vec3(
            (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * cell +
                Uniform(random, -0.05f, 0.05f),
            0.8f + static_cast<float>(layer) * cell,
            (static_cast<float>((i / columns) % rows) - static_cast<float>(rows - 1) * 0.5f) * cell +
                Uniform(random, -0.05f, 0.05f));
        items.push_back(desc);
    }
    return items;
}

// ---- bare Bullet: the same bodies in a plain world that never sleeps ----

class BareBulletHeap {
public:
    explicit BareBulletHeap(int count) {
        for (const BodyDesc& desc : BoxParts()) {
            _world.Add(desc);
        }
        // Seed 1 here and in WorldHeap: both must use the same seed, or the two benchmarks would
        // time different heaps.
        for (const BodyDesc& desc : Heap(count, 1)) {
            _world.Add(desc);
        }
    }
    void Step() { _world.Step(); }

private:
    bench::BareBulletWorld _world;
};

// ---- PhysicsWorld ----

struct WorldHeap {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    // Pointers to bodies that live in the world. An item must leave this list when it is
    // destroyed, since MiddleItem reads every entry.
    std::vector<PhysicsBody*> items;

    explicit WorldHeap(int count) {
        // The box parts are not recorded in items, so MiddleItem can never pick the floor or a
        // wall.
        for (const BodyDesc& desc : BoxParts()) {
            world->CreateBody(desc);
        }
        for (const BodyDesc& desc : Heap(count, 1)) {
            items.push_back(world->CreateBody(desc));
        }
    }
    // Steps until nothing is awake; false if that takes more than maxSeconds.
    bool Settle(float maxSeconds) {
        // Ten seconds allow 600 steps. The count is checked after a step, so even a heap already
        // at rest is stepped once.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            world->Step(kStep);
            if (world->AwakeCount() == 0) {
                return true;
            }
        }
        return false;
    }
    // Picks the item with the lowest sum of its distance from the box's vertical axis and its
    // height difference from 1. An item at (0.3, 1.5, 0.4) scores 0.5 + 0.5 = 1. On a tie the
    // earlier item stays, and an empty list gives null.
    PhysicsBody* MiddleItem() const {
        PhysicsBody* best = nullptr;
        float bestScore = 1e9f;
        for (PhysicsBody* item : items) {
            glm::vec3 p = item->Position();
            float score = glm::length(glm::vec2(p.x, p.z)) + std::abs(p.y - 1.0f);
            if (score < bestScore) {
                bestScore = score;
                best = item;
            }
        }
        return best;
    }
};

// Times each step by hand so rebuilding the heap stays out of the figures, and reports the p99.
class StepTimes {
public:
    // Hands the measured time to the library through SetIterationTime, so a benchmark using this
    // must be registered with UseManualTime. Call it once per iteration.
    template <class F>
    void Time(benchmark::State& state, F&& step) {
        auto start = Clock::now();
        step();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        _samples.push_back(seconds);
    }
    // Call it once the loop is over, as it sorts the samples in place.
    void Report(benchmark::State& state) {
        if (_samples.empty()) {
            return;
        }
        std::sort(_samples.begin(), _samples.end());
        // The index stays inside the list for any non-empty size: 200 samples read index 198, a
        // single one reads index 0. Samples are in seconds, the counter in microseconds.
        state.counters["p99_us"] = _samples[_samples.size() * 99 / 100] * 1e6;
    }

private:
    std::vector<double> _samples;
};

void BM_BareBulletFalling(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto heap = std::make_unique<BareBulletHeap>(count);
    int steps = 0;
    StepTimes times;
    for (auto _ : state) {
        // Each heap gets exactly 180 timed steps. On iteration 181 the old count is 180, so a new
        // heap is built outside the timing, and steps becomes 1 because that heap's first step
        // follows at once.
        if (steps++ == kFallingSteps) {
            heap = std::make_unique<BareBulletHeap>(count);
            steps = 1;
        }
        times.Time(state, [&] { heap->Step(); });
    }
    times.Report(state);
}

void BM_WorldFalling(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto heap = std::make_unique<WorldHeap>(count);
    int steps = 0;
    StepTimes times;
    for (auto _ : state) {
        // Starts over at the same step as the bare benchmark, so both averages cover the same
        // stretch of the fall.
        if (steps++ == kFallingSteps) {
            heap = std::make_unique<WorldHeap>(count);
            steps = 1;
        }
        times.Time(state, [&] { heap->world->Step(kStep); });
    }
    times.Report(state);
}

void BM_WorldSettled(benchmark::State& state) {
    WorldHeap heap(static_cast<int>(state.range(0)));
    // Settling happens before the loop, so it is not timed. A heap still moving would give a
    // figure for something else, so the run is reported as an error instead.
    if (!heap.Settle(10.0f)) {
        state.SkipWithError("heap did not settle");
        return;
    }
    for (auto _ : state) {
        heap.world->Step(kStep);
    }
    // Read after the last step, to show how many bodies were frozen while the figure was taken.
    state.counters["frozen"] = heap.world->FrozenCount();
}

// The common frame of play: a settled heap while a tapped item flies above it as a kinematic trigger
// (Bullet must step for it).
void BM_WorldSettledItemInFlight(benchmark::State& state) {
    WorldHeap heap(static_cast<int>(state.range(0)));
    if (!heap.Settle(10.0f)) {
        state.SkipWithError("heap did not settle");
        return;
    }
    // Created after the heap has settled and kept out of heap.items, since it is not part of the
    // pile.
    BodyDesc flyer;
    flyer.shapes = {ShapeDesc{ShapeKind::Sphere, glm::vec3(0.4f)}};
    flyer.kinematic = true;
    flyer.trigger = true;
    PhysicsBody* item = heap.world->CreateBody(flyer);
    int frame = 0;
    for (auto _ : state) {
        // Crosses the box in 120 frames and then jumps back: frame 60 gives t = 0.5 and x = 0,
        // frame 119 gives x of about 2.46. At height 4 with radius 0.4 it passes above a heap
        // about 3 units high.
        float t = static_cast<float>(frame++ % 120) / 120.0f;
        item->SetPose(glm::vec3(-2.5f + 5.0f * t, 4.0f, 0.0f), glm::quat(1, 0, 0, 0));
        heap.world->Step(kStep);
    }
    state.counters["awake"] = heap.world->AwakeCount();
}

// Items removed one after another from the middle of a settled heap: the cost of the steps until
// it is frozen again, and how many bodies each removal woke.
void BM_WorldRemovalRecovery(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto heap = std::make_unique<WorldHeap>(count);
    if (!heap->Settle(10.0f)) {
        state.SkipWithError("heap did not settle");
        return;
    }
    int removals = 0;
    long woken = 0;
    StepTimes times;
    for (auto _ : state) {
        // A removal happens only when nothing is awake; the other iterations just step the heap
        // until it rests again.
        if (heap->world->AwakeCount() == 0) {
            // Digging a crater changes the heap: start again from a fresh one now and then.
            if (static_cast<int>(heap->items.size()) < count - 30) {
                // With 300 items this comes after 31 removals, when 269 are left. The rebuild and
                // its settling are outside the timed step.
                heap = std::make_unique<WorldHeap>(count);
                heap->Settle(10.0f);
            }
            PhysicsBody* item = heap->MiddleItem();
            // Erased before the body is destroyed, so the list never holds a dead pointer. The
            // search cannot fail, because MiddleItem returns an entry of this very list.
            heap->items.erase(std::find(heap->items.begin(), heap->items.end(), item));
            heap->world->DestroyBody(item);
            // Read before the next step, so it counts the bodies awake right after the removal,
            // not those disturbed later as the heap shifts.
            woken += heap->world->AwakeCount();
            ++removals;
        }
        times.Time(state, [&] { heap->world->Step(kStep); });
    }
    times.Report(state);
    state.counters["woken_per_removal"] = removals ? static_cast<double>(woken) / removals : 0.0;
    // Each iteration is one step, so 1000 iterations with 20 removals give 50. Without removals
    // the counters are 0 rather than a division by zero.
    state.counters["steps_per_removal"] = removals ? static_cast<double>(state.iterations()) / removals : 0.0;
}

void BM_RaycastSettled(benchmark::State& state) {
    WorldHeap heap(static_cast<int>(state.range(0)));
    if (!heap.Settle(10.0f)) {
        state.SkipWithError("heap did not settle");
        return;
    }
    std::mt19937 random(5);
    // Drawn before the loop so that random numbers are not part of the ray's cost; the loop then
    // goes round these 256 points.
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 256; ++i) {
        origins.push_back(
            glm::vec3(Uniform(random, -kHalfX, kHalfX), 10.0f, Uniform(random, -kHalfZ, kHalfZ)));
    }
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // The ray runs from y = 10 down to y = -10, so the floor lies on its way even where there
        // is no item.
        auto hit =
            heap.world->Raycast(origins[next++ % origins.size()], glm::vec3(0, -1, 0), 20.0f, 0xFFFFFFFF);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The falling and removal benchmarks need manual time because they rebuild heaps inside the loop;
// the settled ones prepare everything beforehand and use the library's own timing.
BENCHMARK(BM_BareBulletFalling)->Arg(90)->Arg(150)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFalling)->Arg(90)->Arg(150)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSettled)->Arg(90)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSettledItemInFlight)->Arg(90)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldRemovalRecovery)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastSettled)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
