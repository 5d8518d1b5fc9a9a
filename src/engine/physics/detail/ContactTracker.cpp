/*
 * Compares the pairs touched in this step with those remembered from earlier ones and queues
 * events for the difference. After BeginStep moves the stamp on, Touch adds or restamps pairs, and
 * EndStep ends those of the given bodies whose stamp is old. A pair lives in _pairs while its key
 * also sits in both bodies' pairKeys, so EndStep need not walk the whole map.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

// Ids 7 and 3 give (3 << 32) | 7 in either order, so a pair has one key.
uint64_t ContactTracker::Key(const BodyState& a, const BodyState& b) {
    uint32_t low = std::min(a.id, b.id);
    uint32_t high = std::max(a.id, b.id);
    return (static_cast<uint64_t>(low) << 32) | high;
}

ContactTracker::Pair ContactTracker::MakePair(BodyState& a, BodyState& b, uint64_t stamp) {
    BodyState* first = a.id < b.id ? &a : &b;
    BodyState* second = a.id < b.id ? &b : &a;
    bool trigger = a.trigger || b.trigger;
    // The trigger goes first even if its id is higher: solid 3 and trigger 7 give 7, 3. Two
    // triggers stay in id order.
    if (trigger && !first->trigger) {
        std::swap(first, second);
    }
    return Pair{first, second, stamp, trigger};
}

void ContactTracker::AddKey(BodyState& body, uint64_t key) {
    // The key may be left over from a touch that ended while this body was parked.
    if (std::find(body.pairKeys.begin(), body.pairKeys.end(), key) == body.pairKeys.end()) {
        body.pairKeys.push_back(key);
    }
}

void ContactTracker::Touch(BodyState& a, BodyState& b, bool inContact) {
    uint64_t key = Key(a, b);
    auto it = _pairs.find(key);
    if (it == _pairs.end() && !inContact) {
        return;
    }
    bool added = it == _pairs.end();
    if (added) {
        it = _pairs.emplace(key, MakePair(a, b, _stamp)).first;
    }
    Pair& pair = it->second;
    if (added) {
        AddKey(a, key);
        AddKey(b, key);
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

void ContactTracker::EndStep(const std::vector<BodyState*>& unparked) {
    _ended.clear();
    for (BodyState* body : unparked) {
        CollectEnded(*body);
    }
    // Reports follow the bodies' order, not the order the bodies were visited in.
    std::sort(_ended.begin(), _ended.end());
    // When both bodies are unparked the key was collected twice, and a second find would return
    // end().
    _ended.erase(std::unique(_ended.begin(), _ended.end()), _ended.end());
    for (uint64_t key : _ended) {
        auto it = _pairs.find(key);
        Report(it->second, false);
        _pairs.erase(it);
    }
}

void ContactTracker::CollectEnded(BodyState& body) {
    size_t kept = 0;
    for (uint64_t key : body.pairKeys) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) {
            continue;  // ended while this body was parked
        }
        if (it->second.stamp != _stamp) {
            _ended.push_back(key);
            continue;
        }
        body.pairKeys[kept++] = key;
    }
    body.pairKeys.resize(kept);
}

// The partners keep their copies of these keys until CollectEnded finds them gone from _pairs.
void ContactTracker::Forget(BodyState& body) {
    for (uint64_t key : body.pairKeys) {
        _pairs.erase(key);
    }
    body.pairKeys.clear();
}

void ContactTracker::Report(const Pair& pair, bool begin) {
    PairEventKind kind = pair.trigger ? (begin ? PairEventKind::TriggerBegin : PairEventKind::TriggerEnd)
                                      : (begin ? PairEventKind::ContactBegin : PairEventKind::ContactEnd);
    _events.push_back(PairEvent{kind, pair.first, pair.second});
}

}  // namespace engine::detail
