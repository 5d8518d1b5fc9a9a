/*
 * Keeps the purchases' saved values and passes each to a visitor under its own string key, so one
 * list of fields serves whatever visitor is given.
 */
#pragma once

#include "engine/core/SharedList.h"
#include "game/purchases/ProductLocalData.h"

#include <cstdint>

namespace game {

struct PurchasesLocalData {
    engine::SharedList<ProductLocalData> products = engine::MakeSharedList<ProductLocalData>();
    bool purchasesRestored = false;
    int64_t freeHintTakenTicks = 0;  // 100-ns ticks

    template <class V>
    void VisitFields(V& v) {
        v("products", products);
        v("purchasesRestored", purchasesRestored);
        v("freeHintTakenTicks", freeHintTakenTicks);
    }
};

}  // namespace game
