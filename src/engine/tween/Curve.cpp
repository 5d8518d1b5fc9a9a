/*
 * Shapes a value over t from either a named ease or a list of keys; an empty key list is what
 * marks a curve as a named one. Reading from data collects the points, bounds their size, has
 * Problem check their order, and only then builds the keyed curve. Evaluate relies on that order
 * and does not check it again.
 */
#include "engine/tween/Curve.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve Curve::Named(Ease ease) {
    Curve curve;
    curve._ease = ease;
    return curve;
}

Curve Curve::Keyed(std::vector<Key> keys) {
    Curve curve;
    curve._keys = std::move(keys);
    return curve;
}

std::string Curve::Problem(const std::vector<Key>& keys) {
    if (keys.empty()) {
        return "needs at least one key";
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].t) || !std::isfinite(keys[i].value)) {
            return "key " + std::to_string(i) + " is not a finite number";
        }
        // Equal times are refused too, since Evaluate divides by the gap between neighbours.
        if (i > 0 && !(keys[i].t > keys[i - 1].t)) {
            return "keys must be sorted by t, each after the one before (key " + std::to_string(i) + ")";
        }
    }
    return {};
}

float Curve::Evaluate(float t) const {
    if (_keys.empty()) {
        return engine::Evaluate(_ease, t);
    }
    // Written as a negation so that a NaN t also gets the first value instead of reaching the
    // search.
    if (!(t > _keys.front().t)) {
        return _keys.front().value;
    }
    if (t >= _keys.back().t) {
        return _keys.back().value;
    }
    // The two returns above leave t strictly inside the keys, so a key exists on both sides. With
    // keys (0, 0), (0.5, 1), (1, 0) and t = 0.75, b is the last key, u is 0.5 and the result 0.5.
    const auto after =
        std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Key& k) { return v < k.t; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float u = (t - a.t) / (b.t - a.t);
    return a.value + (b.value - a.value) * u;
}

std::function<float(float)> Curve::AsEase() const {
    // Captures a copy, so the function stays valid after this curve is gone.
    return [curve = *this](float t) { return curve.Evaluate(t); };
}

void Read(DataReader& r, Curve& curve) {
    const bool hasEase = r.Has("ease");
    const bool hasKeys = r.Has("keys");
    // Equal flags mean both fields or neither.
    if (hasEase == hasKeys) {
        r.Fail("needs either \"ease\" or \"keys\"");
    }
    if (hasEase) {
        Ease ease = Ease::Linear;
        r.Required("ease", ease);
        curve = Curve::Named(ease);
        return;
    }
    std::vector<glm::vec2> points;
    r.Required("keys", points);
    std::vector<Curve::Key> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        // Finite is not enough: a key of 1e30 scales what it shapes past any number.
        if (!(std::abs(p.x) <= DataChecks::kMostMagnitude && std::abs(p.y) <= DataChecks::kMostMagnitude)) {
            r.Fail(r.Field("keys") + "[" + std::to_string(i) + "]",
                   "must hold a time and a value from -10000 to 10000");
        }
        keys.push_back({p.x, p.y});
    }
    if (const auto problem = Curve::Problem(keys); !problem.empty()) {
        r.Fail(r.Path().empty() ? "keys" : r.Path() + ".keys", problem);
    }
    curve = Curve::Keyed(std::move(keys));
}

}  // namespace engine
