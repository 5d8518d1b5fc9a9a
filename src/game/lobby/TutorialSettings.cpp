#include "game/lobby/TutorialSettings.h"

#include "engine/core/DataReader.h"

namespace game::lobby {

float TutorialSettings::CycleSecondsWithoutGlide() const {
    const float stay = isMoveHand ? 0.0f : handStayTime;
    return delayBetweenTutorials + stay + handFadeTime + handMoveDelay + pointerFadeOutDelay +
           pointerFadeTime;
}

void Read(engine::DataReader& r, TutorialSettings& s) {
    struct Time {
        const char* name;
        float& value;
    };
    const Time times[] = {
        {"delayBetweenTutorials", s.delayBetweenTutorials},
        {"handFadeOutDelay", s.handFadeOutDelay},
        {"handFadeTime", s.handFadeTime},
        {"handMoveDelay", s.handMoveDelay},
        {"handStayTime", s.handStayTime},
        {"pointerFadeInDelay", s.pointerFadeInDelay},
        {"pointerFadeOutDelay", s.pointerFadeOutDelay},
        {"pointerFadeTime", s.pointerFadeTime},
    };
    for (const Time& time : times) {
        r.Required(time.name, time.value);
        if (!(time.value >= 0.0f)) {
            r.Fail(time.name, "must not be negative");
        }
    }
    r.Required("isMoveHand", s.isMoveHand);
    r.Required("handMoveSpeed", s.handMoveSpeed);
    if (s.isMoveHand && !(s.handMoveSpeed > 0.0f)) {
        r.Fail("handMoveSpeed", "must be above 0 while isMoveHand is set: the glide would never end");
    }
    r.Required("handPixelPerUnitMultiplier", s.handPixelPerUnitMultiplier);
    if (!(s.handPixelPerUnitMultiplier.x > 0.0f && s.handPixelPerUnitMultiplier.y > 0.0f)) {
        r.Fail("handPixelPerUnitMultiplier", "must hold two values above 0");
    }
    if (!(s.CycleSecondsWithoutGlide() > 0.0f)) {
        // The hint would start again on every frame without ever being seen.
        r.Fail("delayBetweenTutorials", "the hint's cycle must last longer than 0 s");
    }
}

}  // namespace game::lobby
