#pragma once

namespace game::stars {

// The stars' fields of the stored record. starsClaimPending is set while a claim view is open: a
// relaunch then claims the gathered stars once instead of losing them at the next fresh start.
// Records written before it existed read false.
struct StarsStoredFields {
    int starsCount = 0;
    bool starsClaimPending = false;

    template <class V>
    void VisitFields(V& v) {
        v("starsCount", starsCount);
        v("starsClaimPending", starsClaimPending);
    }
};

}  // namespace game::stars
