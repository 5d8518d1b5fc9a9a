/*
 * Fills the tutorial hint's settings from a data reader and reports a value out of range under its
 * field's name. Read takes the times first, then the glide and the hand's multipliers, and last
 * checks the cycle's length through CycleSecondsWithoutGlide, which needs the times and isMoveHand
 * already in place.
 */
#include "game/lobby/TutorialSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

namespace game::lobby {

// A gliding hand has no stay, so handStayTime counts only without a glide. With the default values
// the sum is 1.0 + 1.2 + 0.3 + 0.2 + 0.2 + 0.3 = 3.2 s, and 2.0 s with isMoveHand set.
float TutorialSettings::CycleSecondsWithoutGlide() const {
    const float stay = isMoveHand ? 0.0f : handStayTime;
    return delayBetweenTutorials + stay + handFadeTime + handMoveDelay + pointerFadeOutDelay +
           pointerFadeTime;
}

void Read(engine::DataReader& r, TutorialSettings& s) {
    using engine::DataChecks;
    // The value is a reference into the settings, so the loop over the table works on the fields
    // themselves.
    struct Time {
        const char* name;
        float& value;
        float most;
    };
    constexpr float kEffect = DataChecks::kMostEffectSeconds;
    const Time times[] = {
        {"delayBetweenTutorials", s.delayBetweenTutorials, DataChecks::kMostWaitSeconds},
        {"handFadeOutDelay", s.handFadeOutDelay, kEffect},
        {"handFadeTime", s.handFadeTime, kEffect},
        {"handMoveDelay", s.handMoveDelay, kEffect},
        {"handStayTime", s.handStayTime, kEffect},
        {"pointerFadeInDelay", s.pointerFadeInDelay, kEffect},
        {"pointerFadeOutDelay", s.pointerFadeOutDelay, kEffect},
        {"pointerFadeTime", s.pointerFadeTime, kEffect},
    };
    for (const Time& time : times) {
        DataChecks::Seconds(r, time.name, time.value, time.most);
    }
    r.Required("isMoveHand", s.isMoveHand);
    r.Required("handMoveSpeed", s.handMoveSpeed);
    // The longest glide, across the reference canvas (1080 x 1920), lasts no longer than an effect.
    constexpr float kLeastGlideSpeed = 2203.0f / kEffect;
    // 2203 is the canvas's diagonal, the root of 1080² + 1920² (about 2202.9), rounded up. The
    // range is tested negated so that a NaN fails too; without a glide the speed is not checked.
    if (s.isMoveHand && !(s.handMoveSpeed >= kLeastGlideSpeed && s.handMoveSpeed <= 1e6f)) {
        r.Fail("handMoveSpeed",
               fmt::format("must be from {} to 1000000 canvas units a second while isMoveHand is "
                           "set: a slower glide would hold the hand for longer than {} s",
                           kLeastGlideSpeed, kEffect));
    }
    r.Required("handPixelPerUnitMultiplier", s.handPixelPerUnitMultiplier);
    if (!(s.handPixelPerUnitMultiplier.x > 0.0f && s.handPixelPerUnitMultiplier.y > 0.0f &&
          s.handPixelPerUnitMultiplier.x <= 100.0f && s.handPixelPerUnitMultiplier.y <= 100.0f)) {
        r.Fail("handPixelPerUnitMultiplier", "must hold two values above 0 and at most 100");
    }
    if (!(s.CycleSecondsWithoutGlide() > 0.0f)) {
        // The hint would start again on every frame without ever being seen.
        r.Fail("delayBetweenTutorials", "the hint's cycle must last longer than 0 s");
    }
}

}  // namespace game::lobby
