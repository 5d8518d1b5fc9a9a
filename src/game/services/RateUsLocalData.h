/*
 * Keeps the rate-us prompt's saved state, comparable field by field, and lists its fields once for
 * whatever visitor is passed in.
 */
#pragma once

namespace game {

struct RateUsLocalData {
    bool defaultIosViewShown = false;
    int lastRatedLevel = 0;
    bool playerRated = false;

    bool operator==(const RateUsLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("defaultIosViewShown", defaultIosViewShown);
        v("lastRatedLevel", lastRatedLevel);
        v("playerRated", playerRated);
    }
};

}  // namespace game
