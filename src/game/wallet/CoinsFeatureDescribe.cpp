/*
 * Nests the balances and the last change two objects deep, together with the authored starting
 * balance. The last reason is written as its name, not its number.
 */
#include "engine/core/FieldVisitor.h"
#include "game/wallet/CoinsFeature.h"

namespace game::wallet {

void CoinsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("coins", [&] {
            visitor.Int("coins", coins);
            visitor.Int("coinsVisible", coinsVisible);
            visitor.Int("lastCoins", lastCoins);
            visitor.String("lastItem", ToString(lastItem));
            visitor.Int("coinsAtStart", settings.coinsAtStart);
        });
    });
}

}  // namespace game::wallet
