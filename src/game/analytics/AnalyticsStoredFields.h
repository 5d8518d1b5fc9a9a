#pragma once

namespace game::analytics {

// The analytics' fields of the stored record.
struct AnalyticsStoredFields {
    int lastLevelStartAtFirstDaySent = 0;

    template <class V>
    void VisitFields(V& v) {
        v("lastLevelStartAtFirstDaySent", lastLevelStartAtFirstDaySent);
    }
};

}  // namespace game::analytics
