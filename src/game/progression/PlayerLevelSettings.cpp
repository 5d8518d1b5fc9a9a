/*
 * Reads the badge's two times and its bar range, failing on the range's field when its ends are
 * out of order or out of bounds.
 */
#include "game/progression/PlayerLevelSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

namespace game::progression {

void Read(engine::DataReader& r, PlayerLevelSettings& s) {
    using engine::DataChecks;
    DataChecks::Seconds(r, "addExperienceDelay", s.addExperienceDelay, DataChecks::kMostEffectSeconds);
    DataChecks::Seconds(r, "experienceFillSpeed", s.experienceFillSpeed, DataChecks::kMostEffectSeconds);
    r.Required("fillAmountRange", s.fillAmountRange);
    const glm::vec2 range = s.fillAmountRange;
    // The negated test also catches NaN, which fails every comparison. Equal ends such as 0.5 and
    // 0.5 pass.
    if (!(range.x >= 0.0f && range.x <= range.y && range.y <= 1.0f)) {
        r.Fail(r.Field("fillAmountRange"), "must rise within 0..1 (fill amounts of the bar)");
    }
}

}  // namespace game::progression
