#pragma once

#include "engine/physics/detail/BodyState.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::detail {

enum class PairEventKind { ContactBegin = 0, ContactEnd = 1, TriggerBegin = 2, TriggerEnd = 3 };

struct PairEvent {
    PairEventKind kind;
    BodyState* first;
    BodyState* second;
};

// Turns the pairs touching in each step into begin and end events, once per pair per touch.
// Pairs of two parked bodies are neither scanned nor ended: nothing Bullet does can change them, and
// a settled heap has thousands.
class ContactTracker {
public:
    void BeginStep() { ++_stamp; }
    // The pair touches in this step (any number of calls per pair). A pair that is only close keeps
    // touching if it did, but does not begin.
    void Touch(BodyState& a, BodyState& b, bool inContact);
    // Pairs of the unparked bodies that were not touched since BeginStep end.
    void EndStep(const std::vector<BodyState*>& unparked);
    // Drops the body's pairs without reporting them.
    void Forget(BodyState& body);

    // Events of the last step, in the order they happened; the caller empties it.
    std::vector<PairEvent>& Events() { return _events; }

private:
    struct Pair {
        BodyState* first;  // reported first: the trigger of a trigger pair, else the older body
        BodyState* second;
        uint64_t stamp;
        bool trigger;
    };

    static uint64_t Key(const BodyState& a, const BodyState& b);
    static Pair MakePair(BodyState& a, BodyState& b, uint64_t stamp);
    static void AddKey(BodyState& body, uint64_t key);
    void CollectEnded(BodyState& body);
    void Report(const Pair& pair, bool begin);

    std::unordered_map<uint64_t, Pair> _pairs;
    std::vector<uint64_t> _ended;
    std::vector<PairEvent> _events;
    uint64_t _stamp = 0;
};

}  // namespace engine::detail
