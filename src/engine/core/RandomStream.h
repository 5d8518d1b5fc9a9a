#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One seeded sequence of random draws (a stream of the runtime's RandomStreams). The same seed gives
// the same draws; the arithmetic is our own (not std distributions), so it repeats on every platform.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }

    // Starts the sequence of this seed over.
    void Seed(uint64_t seed);

    // Integer in [min, max): min included, max excluded; min when min equals max.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // True when a draw from [0, 1] is at most chance: 1 is always true, 0 only on an exact 0 draw.
    bool Chance(float chance);

    // Weighted choice: the element whose running weight sum first reaches a draw from [0, sum].
    // Empty, mismatched or exhausted input answers the default value (mismatch is logged).
    template <class T>
    T Weighted(std::span<const T> array, std::span<const float> weights) {
        if (array.empty()) {
            return T{};
        }
        if (array.size() != weights.size()) {
            Log::Error(
                "Utils:random(list, weights):list.count != weights.count!!! list.count = {0}, "
                "weights.count = {1}",
                array.size(), weights.size());
            return T{};
        }
        const int index = WeightedIndex(weights);
        return index < 0 ? T{} : array[static_cast<size_t>(index)];
    }
    template <class T>
    T Weighted(const std::vector<T>& array, const std::vector<float>& weights) {
        return Weighted(std::span<const T>(array), std::span<const float>(weights));
    }

    // One of the elements, each as likely; the elements must not be empty.
    template <class T>
    const T& Element(std::span<const T> elements) {
        return elements[static_cast<size_t>(Range(0, static_cast<int>(elements.size())))];
    }
    template <class T>
    const T& Element(const std::vector<T>& elements) {
        return Element(std::span<const T>(elements));
    }

    // Raw 32-bit draw and a draw from [0, 1] with both ends included.
    uint32_t NextUInt();
    double Unit();

private:
    // Index of the weighted choice, or -1 when rounding leaves none.
    int WeightedIndex(std::span<const float> weights);

    // xoshiro128** state.
    uint32_t _s[4] = {0, 0, 0, 0};
};

}  // namespace engine
