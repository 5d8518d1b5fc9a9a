#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SharedList.h"
#include "game/purchases/ProductLocalData.h"

namespace game::purchases {

// The hub of in-app purchases. OnInit is raised by the start-up to start the store service. Until
// the store is connected, the product list stays empty, purchasesInitialized false and
// OnProductsUpdated is never raised: the banner stays hidden and interstitials are allowed.
class PurchasesFeature : public engine::Component {
public:
    // The store's value of the no-ads product in ProductLocalData::type.
    static constexpr int kNoAdsProductType = 2;

    engine::Event<> OnInit;
    // The product list or a bought flag changed, or purchases were restored.
    engine::Event<> OnProductsUpdated;

    engine::SharedList<ProductLocalData> products = engine::MakeSharedList<ProductLocalData>();
    // The store has initialised in this run; not stored.
    bool purchasesInitialized = false;
};

}  // namespace game::purchases
