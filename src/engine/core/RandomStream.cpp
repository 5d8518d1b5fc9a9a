/*
 * Computes repeatable draws from four words of state held in each object, so drawing from one
 * stream leaves the others untouched. Seed fills the state, NextUInt advances it, and ranges,
 * chances and weighted picks are scaled from its result. For equal seeds the numbers match those
 * of RandomHelper.
 */
#include "engine/core/RandomStream.h"

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) {
    // k must lie in 1 to 31: at 0 the right shift would be by 32 bits, which is undefined.
    return (x << k) | (x >> (32 - k));
}

}  // namespace

// xoshiro128** : small, fast and fully specified, so a seed means the same numbers everywhere.
void RandomStream::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the state.
    for (int i = 0; i < 4; i += 2) {
        seed += 0x9E3779B97F4A7C15ULL;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        _s[i] = static_cast<uint32_t>(z);
        _s[i + 1] = static_cast<uint32_t>(z >> 32);
    }
}

uint32_t RandomStream::NextUInt() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

double RandomStream::Unit() {
    // The divisor is the largest 32-bit value, so the top draw gives exactly 1.
    return static_cast<double>(NextUInt()) / 4294967295.0;
}

int RandomStream::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    const int64_t span = static_cast<int64_t>(max) - min;
    const uint64_t width = static_cast<uint64_t>(span < 0 ? -span : span);
    const int64_t offset = static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * width) >> 32);
    // A reversed range counts down from min, max still excluded.
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float RandomStream::Range(float min, float max) {
    // Uses up a draw even when min equals max, unlike the integer overload.
    return min + static_cast<float>(Unit()) * (max - min);
}

bool RandomStream::Chance(float chance) {
    return Unit() <= static_cast<double>(chance);
}

int RandomStream::WeightedIndex(std::span<const float> weights) {
    double sum = 0.0;
    for (float w : weights) {
        sum += w;
    }
    // Weights that are all 0 give r = 0, so the first index wins; empty weights give -1.
    const double r = Unit() * sum;
    double running = 0.0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r <= running) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
