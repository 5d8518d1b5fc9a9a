/*
 * Reads the chest opening's times and shake values, holding each to its bounds and the two times
 * to each other.
 */
#include "game/progression/RewardViewSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

namespace game::progression {

void Read(engine::DataReader& r, RewardViewSettings& s) {
    using engine::DataChecks;
    DataChecks::Seconds(r, "chestFadeTime", s.chestFadeTime, DataChecks::kMostEffectSeconds);
    DataChecks::Number(r, "closedShakeScaleStrength", s.closedShakeScaleStrength, 0.0f, 10.0f);
    DataChecks::Seconds(r, "closedShakeScaleTime", s.closedShakeScaleTime, DataChecks::kMostEffectSeconds);
    // Equal times pass: 0.5 and 0.5 give a wait of 0, so the burst comes at once. A shake of 0.3
    // with a fade of 0.5 would give -0.2.
    if (s.closedShakeScaleTime < s.chestFadeTime) {
        // The burst comes closedShakeScaleTime - chestFadeTime after the press: a wait below 0.
        r.Fail(r.Field("closedShakeScaleTime"),
               "is shorter than chestFadeTime (the fade ends with the shake)");
    }
    DataChecks::Count(r, "closedShakeScaleVibrato", s.closedShakeScaleVibrato, 1, 100);
}

}  // namespace game::progression
