/*
 * Holds the purchase state of the stored record; the names given in VisitFields are its JSON keys,
 * so renaming one loses the value stored under it.
 */
#pragma once

#include "game/frame/ProductLocalData.h"
#include "game/frame/SharedList.h"

#include <cstdint>

namespace game {

struct PurchasesLocalData {
    // Copying the struct copies the pointer: both copies then see one list.
    SharedList<ProductLocalData> products = MakeSharedList<ProductLocalData>();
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
