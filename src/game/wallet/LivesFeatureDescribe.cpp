/*
 * Writes the lives hub's current state, with the cap and interval that regeneration uses, into a
 * visitor as nested objects; it only reads the hub.
 */
#include "engine/core/DateTime.h"
#include "engine/core/FieldVisitor.h"
#include "game/wallet/LivesFeature.h"

namespace game::wallet {

void LivesFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("lives", [&] {
            visitor.Int("livesCount", livesCount);
            visitor.Int("livesVisible", livesVisible);
            visitor.Bool("unlimited", unlimited);
            visitor.Int("lastUseTicks", lastUseTicks);
            // Built from the same ticks as the field above, so the readable time and the raw
            // number name the same instant.
            visitor.String("lastUseTime", engine::DateTime{lastUseTicks}.ToIsoString());
            visitor.Int("secondsLeft", secondsLeft);
            visitor.Bool("isGetMoreLivesViewActive", isGetMoreLivesViewActive);
            visitor.Int("maxLives", settings.maxLives);
            visitor.Int("secondsForNextLife", settings.secondsForNextLife);
        });
    });
}

}  // namespace game::wallet
