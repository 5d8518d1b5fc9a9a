#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

uint64_t ContactTracker::Key(const BodyState& a, const BodyState& b) {
    uint32_t low = std::min(a.id, b.id);
    uint32_t high = std::max(a.id, b.id);
    return (static_cast<uint64_t>(low) << 32) | high;
}

ContactTracker::Pair ContactTracker::MakePair(BodyState& a, BodyState& b, uint64_t stamp) {
    BodyState* first = a.id < b.id ? &a : &b;
    BodyState* second = a.id < b.id ? &b : &a;
    bool trigger = a.trigger || b.trigger;
    if (trigger && !first->trigger) {
        std::swap(first, second);
    }
    return Pair{first, second, stamp, trigger};
}

void ContactTracker::Touch(BodyState& a, BodyState& b) {
    auto [it, added] = _pairs.try_emplace(Key(a, b), MakePair(a, b, _stamp));
    Pair& pair = it->second;
    if (added) {
        Report(pair, true);
        return;
    }
    if (pair.stamp == _stamp) {
        return;
    }
    pair.stamp = _stamp;
    if (pair.trigger != (a.trigger || b.trigger)) {
        // A body turned into a trigger (or back) while touching: the pair changes kind.
        Report(pair, false);
        pair = MakePair(a, b, _stamp);
        Report(pair, true);
    }
}

void ContactTracker::EndStep() {
    _ended.clear();
    for (const auto& [key, pair] : _pairs) {
        if (pair.stamp != _stamp) {
            _ended.push_back(key);
        }
    }
    // The map's order is not the order of the bodies; reports are.
    std::sort(_ended.begin(), _ended.end());
    for (uint64_t key : _ended) {
        auto it = _pairs.find(key);
        Report(it->second, false);
        _pairs.erase(it);
    }
}

void ContactTracker::Forget(const BodyState& body) {
    std::erase_if(_pairs, [&](const auto& entry) {
        return entry.second.first == &body || entry.second.second == &body;
    });
}

void ContactTracker::Report(const Pair& pair, bool begin) {
    PairEventKind kind = pair.trigger ? (begin ? PairEventKind::TriggerBegin : PairEventKind::TriggerEnd)
                                      : (begin ? PairEventKind::ContactBegin : PairEventKind::ContactEnd);
    _events.push_back(PairEvent{kind, pair.first, pair.second});
}

}  // namespace engine::detail
