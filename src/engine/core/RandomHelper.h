#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The game's random draws. One seeded generator, so a run with the same seed and the same input is
// the same run. The arithmetic is our own (not std distributions), so it repeats on every platform.
class RandomHelper {
public:
    static void Seed(uint64_t seed);

    // Integer in [min, max): min included, max excluded; min when min equals max.
    static int Random(int min, int max);
    // Float in [min, max], both ends included.
    static float Random(float min, float max);
    // True when a draw from [0, 1] is at most chance: 1 is always true, 0 only on an exact 0 draw.
    static bool Random(float chance);

    // Weighted choice: the element whose running weight sum first reaches a draw from [0, sum].
    // Empty, mismatched or exhausted input answers the default value (mismatch is logged).
    template <class T>
    static T Random(std::span<const T> array, std::span<const float> weights) {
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
        int index = WeightedIndex(weights);
        return index < 0 ? T{} : array[static_cast<size_t>(index)];
    }
    template <class T>
    static T Random(const std::vector<T>& array, const std::vector<float>& weights) {
        return Random(std::span<const T>(array), std::span<const float>(weights));
    }

    template <class T>
    static const T& RandomElement(std::span<const T> elements) {
        return elements[static_cast<size_t>(Random(0, static_cast<int>(elements.size())))];
    }
    template <class T>
    static const T& RandomElement(const std::vector<T>& elements) {
        return RandomElement(std::span<const T>(elements));
    }

    // Raw 32-bit draw and a draw from [0, 1] with both ends included.
    static uint32_t NextUInt();
    static double Unit();

private:
    // Index of the weighted choice, or -1 when rounding leaves none.
    static int WeightedIndex(std::span<const float> weights);
};

}  // namespace engine
