#pragma once

#include <cstdint>

namespace game {

struct LivesLocalData {
    int64_t lastUseTicks = 0;  // time of the last life use, in 100-ns ticks
    int livesCount = 0;
    bool unlimited = false;

    bool operator==(const LivesLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("lastUseTicks", lastUseTicks);
        v("livesCount", livesCount);
        v("unlimited", unlimited);
    }
};

}  // namespace game
