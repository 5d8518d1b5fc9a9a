#pragma once

#include "game/services/RateUsLocalData.h"

namespace game::services {

// The device services' fields of the stored record: vibration, audio volumes, the rate-us prompt.
struct ServicesStoredFields {
    bool isVibrationsDisabled = false;
    RateUsLocalData rateUs;
    float trackVolumeInPercent = 0.0f;
    float soundsVolumeInPercent = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("isVibrationsDisabled", isVibrationsDisabled);
        v("rateUs", rateUs);
        v("trackVolumeInPercent", trackVolumeInPercent);
        v("soundsVolumeInPercent", soundsVolumeInPercent);
    }
};

}  // namespace game::services
