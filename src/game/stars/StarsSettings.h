#pragma once

#include "engine/tween/Curve.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
class DataReader;
}

namespace game::stars {

// The flying stars of the stars counter.
struct AddStarsEffectSettings {
    float effectDelay = 0.2f;          // game seconds before the first star of a burst flies
    float delayBetweenStars = 0.08f;   // game seconds between two stars of a burst
    float iconBounceScaleTime = 0.2f;  // the icon's bounce when a star lands, half up and half down
    float iconMaxScale = 1.3f;
    engine::Curve moveEase = engine::Curve::Named(engine::Ease::InOutSine);
    float moveTime = 0.6f;
    // The flying star, a UI node as the layout document writes one.
    nlohmann::json starTemplate = nlohmann::json::object();
    float startScale = 1.5f;  // a star's scale when it sets off; it reaches 1 when it lands
};

// The multiplier that quick successive matches raise.
struct StarsMultiplierSettings {
    // Shapes the fall speed between the two ends of decreaseSpeedRange, over the multiplier's
    // progress towards maxMultiplier (read beyond 1 above it).
    engine::Curve decreaseSpeedEase;
    glm::vec2 decreaseSpeedRange{20.0f, 60.0f};  // progress points a second at the curve's 0 and 1
    float decreaseStoppedTime = 1.0f;  // game seconds the progress holds after each multiplied match
    int firstLevelWithStarsMultiplier = 1;
    int maxMultiplier = 5;  // where the curve's input reaches 1; no upper bound of the multiplier
    float progressMaxAngle = 0.0f;
};

// The claim-stars roulette's authored values. The tray-full offer shares its decline delay.
struct ClaimStarsRouletteSettings {
    // Upper bounds of the arrow's angle for x5, x4, x3, x2, x1; the last is the swing's amplitude.
    std::vector<float> multipliersAngles{10.0f, 25.0f, 45.0f, 70.0f, 90.0f};
    engine::Curve arrowEase = engine::Curve::Named(engine::Ease::InOutSine);
    float arrowMoveTime = 1.0f;  // game seconds of one half swing
    float multiplyStarsTime = 1.0f;
    float multiplyStarsWaitTime = 0.5f;
    engine::Curve multiplyStarsCurve = engine::Curve::Named(engine::Ease::OutQuad);
    float noThanksTextAppearDelay = 1.5f;  // real seconds before the decline label starts to fade in
};

// Which claim view the game scene uses: the two are alternatives, exactly one is on.
struct ClaimViewsSettings {
    bool plain = false;
    bool roulette = true;
};

// The stars' authored values (data/stars.json).
struct StarsSettings {
    AddStarsEffectSettings addStarsEffect;
    StarsMultiplierSettings starsMultiplier;
    ClaimStarsRouletteSettings claimStarsRoulette;
    ClaimViewsSettings claimViews;
};

// Each Read checks its record: a negative time, speed, delay or scale, a maxMultiplier below 2 (it
// divides by maxMultiplier - 1), an arrowMoveTime of 0 or less (a swing of no length), angles that
// are not five ascending entries in (0, 180], unsorted curve keys, and both claim views or neither
// are a DataError naming the field.
void Read(engine::DataReader& r, AddStarsEffectSettings& s);
void Read(engine::DataReader& r, StarsMultiplierSettings& s);
void Read(engine::DataReader& r, ClaimStarsRouletteSettings& s);
void Read(engine::DataReader& r, ClaimViewsSettings& s);
void Read(engine::DataReader& r, StarsSettings& s);

}  // namespace game::stars
