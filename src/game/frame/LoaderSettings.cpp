#include "game/frame/LoaderSettings.h"

#include "engine/core/DataChecks.h"

namespace game {

void Read(engine::DataReader& r, LoaderSettings& s) {
    using engine::DataChecks;
    // The loader stands between the player and the game: it fills within the bound of an effect.
    DataChecks::Seconds(r, "fillTimeBeforeSceneLoaded", s.fillTimeBeforeSceneLoaded,
                        DataChecks::kMostEffectSeconds);
    DataChecks::Seconds(r, "maxFillTime", s.maxFillTime, DataChecks::kMostEffectSeconds,
                        DataChecks::From::AboveZero);
    // Below 1 it would slow the bar down instead.
    DataChecks::Number(r, "speedUpWhenInterstitialLoaded", s.speedUpWhenInterstitialLoaded, 1.0f, 100.0f);
    r.Required("progressWidthRange", s.progressWidthRange);
    const glm::vec2 range = s.progressWidthRange;
    if (!(range.x >= 0.0f && range.x <= range.y && range.y <= DataChecks::kMostMagnitude)) {
        r.Fail("progressWidthRange", "must be (empty, full) widths with 0 <= empty <= full <= 10000");
    }
}

}  // namespace game
