/*
 * Draws random numbers from one generator shared by all callers. Ranges, chances and weighted
 * picks all come from NextUInt, so one extra draw anywhere shifts the results after it. Seed
 * restarts the sequence; without it the generator begins from a fixed seed, so runs still repeat.
 */
#include "engine/core/RandomHelper.h"

namespace engine {
namespace {

// xoshiro128** : small, fast and fully specified, so a seed means the same numbers everywhere.
struct Generator {
    uint32_t s[4];

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the state.
        for (int i = 0; i < 4; i += 2) {
            // The two rounds put different inputs through a one-to-one mix, so their outputs
            // cannot both be 0; an all-zero state would yield 0 forever.
            seed += 0x9E3779B97F4A7C15ULL;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& TheGenerator() {
    static Generator generator = [] {
        Generator g{};
        g.Seed(0x7143D7ULL);
        return g;
    }();
    return generator;
}

}  // namespace

void RandomHelper::Seed(uint64_t seed) {
    TheGenerator().Seed(seed);
}

uint32_t RandomHelper::NextUInt() {
    return TheGenerator().Next();
}

double RandomHelper::Unit() {
    return static_cast<double>(NextUInt()) / 4294967295.0;
}

int RandomHelper::Random(int min, int max) {
    // No draw is used up here, so equal bounds leave the sequence where it was.
    if (min == max) {
        return min;
    }
    // The 64-bit difference cannot overflow, and multiply-and-shift scales the draw to below
    // width: Random(10, 4) has width 6, so a draw of 0x80000000 gives offset 3 and returns 7.
    const int64_t span = static_cast<int64_t>(max) - min;
    const uint64_t width = static_cast<uint64_t>(span < 0 ? -span : span);
    const int64_t offset = static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * width) >> 32);
    // A reversed range counts down from min, max still excluded.
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float RandomHelper::Random(float min, float max) {
    return min + static_cast<float>(Unit()) * (max - min);
}

bool RandomHelper::Random(float chance) {
    return Unit() <= static_cast<double>(chance);
}

int RandomHelper::WeightedIndex(std::span<const float> weights) {
    double sum = 0.0;
    for (float w : weights) {
        sum += w;
    }
    const double r = Unit() * sum;
    double running = 0.0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights {1, 3} with a unit draw of 0.5 give r = 2: the sum 1 is too small, 4 reaches it,
        // so the index is 1.
        running += weights[i];
        if (r <= running) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
