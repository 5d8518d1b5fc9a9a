#pragma once

#include "game/wallet/LivesLocalData.h"

namespace game::wallet {

// The wallet's fields of the stored record: coins and lives.
struct WalletStoredFields {
    int coins = 0;
    LivesLocalData lives;

    template <class V>
    void VisitFields(V& v) {
        v("coins", coins);
        v("lives", lives);
    }
};

}  // namespace game::wallet
