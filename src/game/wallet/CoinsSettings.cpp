/*
 * Reads the starting balance, then checks its sign: 0 passes, -1 fails.
 */
#include "game/wallet/CoinsSettings.h"

#include "engine/core/DataReader.h"

namespace game::wallet {

void Read(engine::DataReader& r, CoinsSettings& s) {
    r.Required("coinsAtStart", s.coinsAtStart);
    if (s.coinsAtStart < 0) {
        r.Fail("coinsAtStart", "must not be negative");
    }
}

}  // namespace game::wallet
