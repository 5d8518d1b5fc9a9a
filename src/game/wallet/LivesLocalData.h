#pragma once

#include <cstdint>

namespace game {

struct LivesLocalData {
    int64_t lastUseTicks = 0;  // time of the last life use, in 100-ns ticks
    int livesCount = 0;
    bool unlimited = false;
    // What the lives clock knew of the wall clock when the record was written: the set back it had not
    // come forward over yet, and the latest local time it had counted on (both in 100-ns ticks), so a
    // clock set back survives a restart, and one set back while the game was closed is found.
    int64_t clockSetBackTicks = 0;
    int64_t clockSeenTicks = 0;

    bool operator==(const LivesLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("lastUseTicks", lastUseTicks);
        v("livesCount", livesCount);
        v("unlimited", unlimited);
        v("clockSetBackTicks", clockSetBackTicks);
        v("clockSeenTicks", clockSeenTicks);
    }
};

}  // namespace game
