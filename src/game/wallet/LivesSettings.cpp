/*
 * Fills LivesSettings from a data reader and then checks the values, reporting each one out of
 * range under its own field name.
 */
#include "game/wallet/LivesSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

namespace game::wallet {

void Read(engine::DataReader& r, LivesSettings& s) {
    r.Required("livesCost", s.livesCost);
    r.Required("livesForPurchase", s.livesForPurchase);
    r.Required("livesFroAd", s.livesFroAd);
    r.Required("maxLives", s.maxLives);
    // TryAddLivesFromTimer divides by this interval, so the lower bound of 1 keeps a zero divisor
    // out.
    engine::DataChecks::Seconds(r, "secondsForNextLife", s.secondsForNextLife, 1,
                                static_cast<int>(engine::DataChecks::kMostWaitSeconds));
    // A price of 0 passes; only negative ones are refused.
    if (s.livesCost < 0) {
        r.Fail("livesCost", "must not be negative");
    }
    // An offer that grants no life would take the ad or the coins for nothing.
    for (const auto& [field, value] :
         {std::pair{"livesForPurchase", s.livesForPurchase}, std::pair{"livesFroAd", s.livesFroAd}}) {
        if (value < 1) {
            r.Fail(field, "must be at least 1 life");
        }
    }
    if (s.maxLives < 1) {
        r.Fail("maxLives", "must be at least 1: no life would ever be held or regenerated");
    }
}

}  // namespace game::wallet
