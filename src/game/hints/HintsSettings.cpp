/*
 * Fills HintsSettings from authored data and checks the values against their limits. Each value is
 * read first, and the plain integers are checked afterwards, so the later loops rely on the fields
 * already being filled.
 */
#include "game/hints/HintsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <utility>

namespace game::hints {

void Read(engine::DataReader& r, HintsSettings& s) {
    using engine::DataChecks;
    // Two upper limits for times: kEffect for the cooldown and the length of a shake, kWait for
    // the pauses around shakes.
    constexpr float kEffect = DataChecks::kMostEffectSeconds;
    constexpr float kWait = DataChecks::kMostWaitSeconds;
    // Required is given no limits for these five integers; their lower bounds are tested at the
    // end of the function.
    r.Required("additionalHintsForAds", s.additionalHintsForAds);
    r.Required("additionalHintsForPurchase", s.additionalHintsForPurchase);
    r.Required("firstLevelWithHints", s.firstLevelWithHints);
    r.Required("hintsAmountAtGameStart", s.hintsAmountAtGameStart);
    r.Required("hintsCostInCoins", s.hintsCostInCoins);
    DataChecks::Seconds(r, "hintsDisabledTimeAfterUse", s.hintsDisabledTimeAfterUse, kEffect);
    DataChecks::Number(r, "hintShakePower", s.hintShakePower, 0.0f, DataChecks::kMostMagnitude);
    DataChecks::Number(r, "hintRotationPower", s.hintRotationPower, 0.0f, 360.0f);
    DataChecks::Count(r, "hintShakeVibrato", s.hintShakeVibrato, 0, 100);
    DataChecks::Seconds(r, "hintShakeDuration", s.hintShakeDuration, kEffect);
    r.Required("hintShakeEase", s.hintShakeEase);
    DataChecks::Seconds(r, "hintShakeDelay", s.hintShakeDelay, kWait);
    // 0 would start a new shake every frame.
    DataChecks::Seconds(r, "hintShakeDisabledDuration", s.hintShakeDisabledDuration, kWait,
                        DataChecks::From::AboveZero);
    // An offer that grants no hint would take the ad or the coins for nothing.
    for (const auto& [field, value] :
         {std::pair{"additionalHintsForAds", s.additionalHintsForAds},
          std::pair{"additionalHintsForPurchase", s.additionalHintsForPurchase}}) {
        // The name travels with the value, so the failure points at the right field. 0 fails here
        // and 1 passes.
        if (value < 1) {
            r.Fail(field, "must be at least 1 hint");
        }
    }
    for (const auto& [field, value] : {std::pair{"hintsAmountAtGameStart", s.hintsAmountAtGameStart},
                                       std::pair{"hintsCostInCoins", s.hintsCostInCoins}}) {
        // Zero is allowed for both: a first launch may grant no hints, and the offer may cost no
        // coins.
        if (value < 0) {
            r.Fail(field, "must not be negative");
        }
    }
    // Levels are numbered from 1, so 1 means the button shows from the start and 0 names no level.
    if (s.firstLevelWithHints < 1) {
        r.Fail("firstLevelWithHints", "must be at least 1, the first level");
    }
}

}  // namespace game::hints
