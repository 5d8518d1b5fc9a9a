#pragma once

#include "game/purchases/PurchasesLocalData.h"

namespace game::purchases {

// The purchases' fields of the stored record. The product list is shared with its hub.
struct PurchasesStoredFields {
    PurchasesLocalData purchases;

    template <class V>
    void VisitFields(V& v) {
        v("purchases", purchases);
    }
};

}  // namespace game::purchases
