/*
 * Reads the loader's settings, all of them required, and reports the values its fill could not
 * work with.
 */
#include "game/frame/LoaderSettings.h"

namespace game {

void Read(engine::DataReader& r, LoaderSettings& s) {
    r.Required("fillTimeBeforeSceneLoaded", s.fillTimeBeforeSceneLoaded);
    r.Required("maxFillTime", s.maxFillTime);
    r.Required("speedUpWhenInterstitialLoaded", s.speedUpWhenInterstitialLoaded);
    r.Required("progressWidthRange", s.progressWidthRange);
    // The bar's progress is divided by this value. The negated test also catches NaN, which a
    // plain "<= 0" would let through.
    if (!(s.maxFillTime > 0.0f)) {
        r.Fail("maxFillTime", "must be above 0");
    }
    if (s.fillTimeBeforeSceneLoaded < 0.0f) {
        r.Fail("fillTimeBeforeSceneLoaded", "must not be negative");
    }
    // At a factor of 0 the fill clock would stand still and the loader would never hide.
    if (!(s.speedUpWhenInterstitialLoaded > 0.0f)) {
        r.Fail("speedUpWhenInterstitialLoaded", "must be above 0");
    }
}

}  // namespace game
