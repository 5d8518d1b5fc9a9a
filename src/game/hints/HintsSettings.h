#pragma once

#include "engine/tween/Ease.h"

namespace engine {
class DataReader;
}

namespace game::hints {

// The hints' authored values (data/hints.json).
struct HintsSettings {
    int additionalHintsForAds = 0;           // hints the offer's rewarded ad gives
    int additionalHintsForPurchase = 0;      // hints the offer's coin purchase gives
    int firstLevelWithHints = 1;             // level number (1 = first) from which the hint button shows
    int hintsAmountAtGameStart = 0;          // hints granted at the first launch
    int hintsCostInCoins = 0;                // price of the offer's coin purchase
    float hintsDisabledTimeAfterUse = 0.0f;  // game seconds of the cooldown after a hint attempt
    float hintShakePower = 0.0f;             // the button's shake in position
    float hintRotationPower = 0.0f;          // the button's shake in rotation, degrees
    int hintShakeVibrato = 10;
    float hintShakeDuration = 0.0f;  // seconds of one shake
    engine::Ease hintShakeEase = engine::Ease::Linear;
    float hintShakeDelay = 0.0f;             // wait before a level's first shake
    float hintShakeDisabledDuration = 1.0f;  // wait before the next shake after a shake or a match
};

// Refuses negative amounts, prices and times, and a wait between shakes that is not above 0 (the
// button would start a new shake every frame), naming the field.
void Read(engine::DataReader& r, HintsSettings& s);

}  // namespace game::hints
