#pragma once

#include "game/purchases/Decimal.h"

#include <string>

namespace game {

// What the store told us of one product, and whether it was bought.
struct ProductLocalData {
    bool bought = false;
    std::string currencyCode;
    Decimal localizedPrice;
    std::string localizedPriceString;
    int type = 0;  // the product kind's stored integer value

    bool operator==(const ProductLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("bought", bought);
        v("currencyCode", currencyCode);
        v("localizedPrice", localizedPrice);
        v("localizedPriceString", localizedPriceString);
        v("type", type);
    }
};

}  // namespace game
