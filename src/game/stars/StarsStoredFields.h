#pragma once

namespace game::stars {

// The stars' fields of the stored record.
struct StarsStoredFields {
    int starsCount = 0;

    template <class V>
    void VisitFields(V& v) {
        v("starsCount", starsCount);
    }
};

}  // namespace game::stars
