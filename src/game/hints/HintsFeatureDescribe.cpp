/*
 * Writes the counts, the offer flag and the shake delay under the same "hubs"/"hints" path where
 * the offer's logic nests its "getMoreHintsView" object; settings and view references are left
 * out.
 */
#include "engine/core/FieldVisitor.h"
#include "game/hints/HintsFeature.h"

namespace game::hints {

void HintsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("hints", [&] {
            visitor.Int("lastHintsCount", lastHintsCount);
            visitor.Int("hintsCount", hintsCount);
            visitor.Int("visibleHintsCount", visibleHintsCount);
            visitor.Bool("isGetMoreHintsViewActive", isGetMoreHintsViewActive);
            visitor.Int("hintsUsedAtLevel", hintsUsedAtLevel);
            visitor.Float("hintShakeDelay", hintShakeDelay);
        });
    });
}

}  // namespace game::hints
