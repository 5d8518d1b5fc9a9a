#pragma once

#include "engine/core/DateTime.h"

#include <string>

namespace game {

// The start-up's and the store's own fields of the stored record.
struct FrameStoredFields {
    std::string prevBundleVersion;
    std::string currentBundleVersion;
    float dataVersion = 0.0f;
    engine::DateTime installTime;  // local date and time of the first start

    template <class V>
    void VisitFields(V& v) {
        v("prevBundleVersion", prevBundleVersion);
        v("currentBundleVersion", currentBundleVersion);
        v("dataVersion", dataVersion);
        v("installTime", installTime);
    }
};

}  // namespace game
