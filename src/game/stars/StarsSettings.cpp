#include "game/stars/StarsSettings.h"

#include "engine/core/DataReader.h"

#include <string>

namespace game::stars {
namespace {

std::string FieldOf(const engine::DataReader& r, const char* field) {
    return r.Path().empty() ? field : r.Path() + "." + field;
}

void RequireNotNegative(engine::DataReader& r, const char* field, float& value) {
    r.Required(field, value);
    if (!(value >= 0.0f)) {
        r.Fail(FieldOf(r, field), "must not be negative");
    }
}

void RequirePositive(engine::DataReader& r, const char* field, float& value) {
    r.Required(field, value);
    if (!(value > 0.0f)) {
        r.Fail(FieldOf(r, field), "must be above 0");
    }
}

void CheckAngles(const engine::DataReader& r, const std::vector<float>& angles) {
    const auto field = FieldOf(r, "multipliersAngles");
    if (angles.size() != 5) {
        r.Fail(field, "must hold five angles, for x5 down to x1");
    }
    float last = 0.0f;
    for (const float angle : angles) {
        if (!(angle > last) || angle > 180.0f) {
            r.Fail(field, "must ascend within (0, 180] degrees");
        }
        last = angle;
    }
}

}  // namespace

void Read(engine::DataReader& r, AddStarsEffectSettings& s) {
    RequireNotNegative(r, "effectDelay", s.effectDelay);
    RequireNotNegative(r, "delayBetweenStars", s.delayBetweenStars);
    RequireNotNegative(r, "iconBounceScaleTime", s.iconBounceScaleTime);
    RequireNotNegative(r, "iconMaxScale", s.iconMaxScale);
    r.Required("moveEase", s.moveEase);
    RequireNotNegative(r, "moveTime", s.moveTime);
    if (!r.Has("starTemplate") || !r.Node().at("starTemplate").is_object()) {
        r.Fail(FieldOf(r, "starTemplate"), "must be a UI node");
    }
    s.starTemplate = r.Node().at("starTemplate");
    RequireNotNegative(r, "startScale", s.startScale);
}

void Read(engine::DataReader& r, StarsMultiplierSettings& s) {
    r.Required("decreaseSpeedEase", s.decreaseSpeedEase);
    r.Required("decreaseSpeedRange", s.decreaseSpeedRange);
    if (!(s.decreaseSpeedRange.x >= 0.0f) || !(s.decreaseSpeedRange.y >= 0.0f)) {
        r.Fail(FieldOf(r, "decreaseSpeedRange"), "speeds must not be negative");
    }
    RequireNotNegative(r, "decreaseStoppedTime", s.decreaseStoppedTime);
    r.Required("firstLevelWithStarsMultiplier", s.firstLevelWithStarsMultiplier);
    r.Required("maxMultiplier", s.maxMultiplier);
    if (s.maxMultiplier < 2) {
        r.Fail(FieldOf(r, "maxMultiplier"), "must be at least 2");
    }
    r.Optional("progressMaxAngle", s.progressMaxAngle);
}

void Read(engine::DataReader& r, ClaimStarsRouletteSettings& s) {
    r.Required("multipliersAngles", s.multipliersAngles);
    CheckAngles(r, s.multipliersAngles);
    r.Required("arrowEase", s.arrowEase);
    RequirePositive(r, "arrowMoveTime", s.arrowMoveTime);
    RequireNotNegative(r, "multiplyStarsTime", s.multiplyStarsTime);
    RequireNotNegative(r, "multiplyStarsWaitTime", s.multiplyStarsWaitTime);
    r.Required("multiplyStarsCurve", s.multiplyStarsCurve);
    RequireNotNegative(r, "noThanksTextAppearDelay", s.noThanksTextAppearDelay);
}

void Read(engine::DataReader& r, ClaimViewsSettings& s) {
    r.Required("plain", s.plain);
    r.Required("roulette", s.roulette);
    if (s.plain == s.roulette) {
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
