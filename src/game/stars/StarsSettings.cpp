/*
 * Reads the stars' authored values from a DataReader and refuses those that break the rules of
 * their section. The overload for StarsSettings asks for four sections, and the other overloads
 * each fill and check one of them. Small helpers hold the shared bounds for times and scales.
 * Order matters in the roulette section: the zone check divides by the move time and uses the last
 * angle, so both are checked before it.
 */
#include "game/stars/StarsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace game::stars {
namespace {

using engine::DataChecks;
constexpr float kEffect = DataChecks::kMostEffectSeconds;
constexpr float kMostScale = 10.0f;

void ReadEffectTime(engine::DataReader& r, const char* field, float& value) {
    DataChecks::Seconds(r, field, value, kEffect);
}

void ReadScale(engine::DataReader& r, const char* field, float& value) {
    DataChecks::Number(r, field, value, 0.0f, kMostScale);
}

void CheckAngles(const engine::DataReader& r, const std::vector<float>& angles) {
    const auto field = r.Field("multipliersAngles");
    if (angles.size() != 5) {
        r.Fail(field, "must hold five angles, for x5 down to x1");
    }
    float last = 0.0f;
    for (const float angle : angles) {
        // Written as a negated comparison so that NaN fails too. Starting from 0 also refuses a
        // first angle of 0, and equal neighbours fail: 10, 25, 25 stops at the third.
        if (!(angle > last) || angle > 180.0f) {
            r.Fail(field, "must ascend within (0, 180] degrees");
        }
        last = angle;
    }
}

// The arrow must rest on every zone for at least a frame (1/60 s) where it swings fastest, or a
// press could never stop it there: the zone's width against the swing's top speed.
void CheckZonesCanBeStoppedOn(const engine::DataReader& r, const ClaimStarsRouletteSettings& s) {
    constexpr int kSteps = 1000;
    float steepest = 0.0f;
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // The curve's top slope is estimated from 1000 short steps: a rise of 0.0015 over one step
        // counts as a slope of 1.5. A linear curve gives about 1, and the absolute value below
        // also counts stretches where a curve runs backwards.
        const float rise = s.arrowEase.Evaluate(t + 1.0f / kSteps) - s.arrowEase.Evaluate(t);
        steepest = std::max(steepest, std::abs(rise) * kSteps);
    }
    const std::vector<float>& angles = s.multipliersAngles;
    // One move covers twice the last angle. With 90 degrees, a move time of 1 and an in-out sine,
    // whose top slope is about 1.57, this gives about 4.7 degrees a frame; at 0.3 seconds it would
    // be about 15.7, too fast for the 15 degrees between 10 and 25.
    const float degreesPerFrame = 2.0f * angles.back() * steepest / s.arrowMoveTime / 60.0f;
    for (size_t i = 0; i < angles.size(); ++i) {
        // The top zone spans both sides of the middle; every other one lies between two angles.
        const float width = i == 0 ? 2.0f * angles[0] : angles[i] - angles[i - 1];
        if (width < degreesPerFrame) {
            r.Fail(r.Field("multipliersAngles"),
                   fmt::format("gives x{} a zone of {} degrees, which the arrow crosses in under a frame "
                               "(it swings up to {} degrees a frame)",
                               5 - i, width, degreesPerFrame));
        }
    }
}

}  // namespace

void Read(engine::DataReader& r, AddStarsEffectSettings& s) {
    ReadEffectTime(r, "effectDelay", s.effectDelay);
    ReadEffectTime(r, "delayBetweenStars", s.delayBetweenStars);
    ReadEffectTime(r, "iconBounceScaleTime", s.iconBounceScaleTime);
    ReadScale(r, "iconMaxScale", s.iconMaxScale);
    r.Required("moveEase", s.moveEase);
    ReadEffectTime(r, "moveTime", s.moveTime);
    // The flying star is built from it when a match pays stars; the stars' installer builds one at
    // the start, so a fault shows then.
    if (!r.Has("starTemplate") || !r.Node().at("starTemplate").is_object()) {
        r.Fail(r.Field("starTemplate"), "must be a UI node");
    }
    // The check above covers just the node being an object; its contents stay JSON until UiLayout
    // builds a star from them.
    s.starTemplate = r.Node().at("starTemplate");
    ReadScale(r, "startScale", s.startScale);
}

void Read(engine::DataReader& r, StarsMultiplierSettings& s) {
    r.Required("decreaseSpeedEase", s.decreaseSpeedEase);
    r.Required("decreaseSpeedRange", s.decreaseSpeedRange);
    const glm::vec2 range = s.decreaseSpeedRange;
    // Stating what is valid and negating it refuses NaN as well. Neither end has to be the larger:
    // 60 to 20 is accepted, and with a rising curve the fall then slows as the multiplier grows.
    if (!(range.x >= 0.0f && range.y >= 0.0f && range.x <= DataChecks::kMostMagnitude &&
          range.y <= DataChecks::kMostMagnitude)) {
        r.Fail(r.Field("decreaseSpeedRange"), "speeds must be from 0 to 10000");
    }
    ReadEffectTime(r, "decreaseStoppedTime", s.decreaseStoppedTime);
    r.Required("firstLevelWithStarsMultiplier", s.firstLevelWithStarsMultiplier);
    r.Required("maxMultiplier", s.maxMultiplier);
    if (s.maxMultiplier < 2) {
        r.Fail(r.Field("maxMultiplier"), "must be at least 2");
    }
    // Unlike the other fields of this section, this one is optional, and it accepts negative
    // angles.
    DataChecks::OptionalNumber(r, "progressMaxAngle", s.progressMaxAngle, -360.0f, 360.0f);
}

void Read(engine::DataReader& r, ClaimStarsRouletteSettings& s) {
    r.Required("multipliersAngles", s.multipliersAngles);
    CheckAngles(r, s.multipliersAngles);
    r.Required("arrowEase", s.arrowEase);
    DataChecks::Seconds(r, "arrowMoveTime", s.arrowMoveTime, kEffect, DataChecks::From::AboveZero);
    CheckZonesCanBeStoppedOn(r, s);
    ReadEffectTime(r, "multiplyStarsTime", s.multiplyStarsTime);
    ReadEffectTime(r, "multiplyStarsWaitTime", s.multiplyStarsWaitTime);
    r.Required("multiplyStarsCurve", s.multiplyStarsCurve);
    // Until it shows, a player without an ad cannot leave the claim (or the tray-full offer).
    ReadEffectTime(r, "noThanksTextAppearDelay", s.noThanksTextAppearDelay);
}

void Read(engine::DataReader& r, ClaimViewsSettings& s) {
    r.Required("plain", s.plain);
    r.Required("roulette", s.roulette);
    // Equal flags mean both views on or both off, and either is refused.
    if (s.plain == s.roulette) {
        // An empty path would leave the error without a field name, so the section's key is used
        // instead.
        r.Fail(r.Path().empty() ? "claimViews" : r.Path(),
               "exactly one of the claim views must be on (both would claim twice)");
    }
}

void Read(engine::DataReader& r, StarsSettings& s) {
    r.Required("addStarsEffect", s.addStarsEffect);
    r.Required("starsMultiplier", s.starsMultiplier);
    r.Required("claimStarsRoulette", s.claimStarsRoulette);
    r.Required("claimViews", s.claimViews);
}

}  // namespace game::stars
