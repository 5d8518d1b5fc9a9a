#pragma once

namespace engine {
class DataReader;
}

namespace game::progression {

// The reward view's authored values (the "rewardView" section of data/progression.json).
struct RewardViewSettings {
    float chestFadeTime = 0.3f;  // seconds of the cross-fade from the closed to the opened chest
    float closedShakeScaleStrength = 0.2f;
    float closedShakeScaleTime = 1.0f;  // seconds of the closed chest's shake; the burst ends it
    int closedShakeScaleVibrato = 10;
    // Game seconds from the burst to the claim button.
    static constexpr float kClaimButtonDelay = 1.5f;
};

// Times from 0 to the effect bound, the shake at least as long as the cross-fade (the fade ends with
// it), a strength from 0 to 10 and a vibrato from 1 to 100. A fault is a DataError naming the field.
void Read(engine::DataReader& r, RewardViewSettings& s);

}  // namespace game::progression
