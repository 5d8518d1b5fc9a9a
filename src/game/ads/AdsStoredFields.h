#pragma once

namespace game::ads {

// The ads' fields of the stored record: counters the ad gate and the reports read.
struct AdsStoredFields {
    int adClickedTimes = 0;
    int rewardedWatchedTimes = 0;
    int adWatchedTimes = 0;

    template <class V>
    void VisitFields(V& v) {
        v("adClickedTimes", adClickedTimes);
        v("rewardedWatchedTimes", rewardedWatchedTimes);
        v("adWatchedTimes", adWatchedTimes);
    }
};

}  // namespace game::ads
