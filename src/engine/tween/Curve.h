#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DataReader;

// A shape over t, as authored data gives it: a named ease, or keyed (t, value) points joined by
// straight lines. A keyed curve holds its first value before its first key and its last value after
// its last key, so a reading beyond t = 1 (a multiplier past its maximum) keeps the end value; a
// named ease is 0 before 0 and 1 after 1.
class Curve {
public:
    struct Key {
        float t = 0.0f;
        float value = 0.0f;
    };

    // Linear.
    Curve() = default;
    static Curve Named(Ease ease);
    // The keys must be sorted by t, strictly ascending, and at least one (see Problem).
    static Curve Keyed(std::vector<Key> keys);

    float Evaluate(float t) const;
    // The curve as a tween's ease.
    std::function<float(float)> AsEase() const;

    bool IsKeyed() const { return !_keys.empty(); }
    Ease NamedEase() const { return _ease; }
    const std::vector<Key>& Keys() const { return _keys; }

    // Why these keys make no curve (none, not ascending, not finite); empty when they do.
    static std::string Problem(const std::vector<Key>& keys);

private:
    Ease _ease = Ease::Linear;
    std::vector<Key> _keys;
};

// Reads {"ease": "OutQuad"} or {"keys": [[t, value], ...]}; bad keys are a DataError naming the field.
void Read(DataReader& r, Curve& curve);

}  // namespace engine
