#pragma once

namespace game::hints {

// The hints' fields of the stored record.
struct HintsStoredFields {
    int hints = 0;
    int hintsUsedAtLevel = 0;

    template <class V>
    void VisitFields(V& v) {
        v("hints", hints);
        v("hintsUsedAtLevel", hintsUsedAtLevel);
    }
};

}  // namespace game::hints
