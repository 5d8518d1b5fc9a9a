/*
 * Plays a store in memory: definitions and listings go in first, Initialize turns them into
 * products, and purchases then run against those. Results are raised from callbacks on the
 * main-thread queue, not inside the call that asked. A bought product gets its receipt and enters
 * _pending, is offered to the game by Deliver, and leaves _pending when confirmed. Restoring sends
 * owned products down the same path.
 */
#include "engine/services/LocalPurchaseService.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <utility>

namespace engine {
namespace {

// Two decimals either way: 4.99 gives "$4.99" in USD and "4.99 EUR" in EUR.
std::string PriceText(double price, const std::string& currencyCode) {
    if (currencyCode == "USD") {
        return fmt::format("${:.2f}", price);
    }
    return fmt::format("{:.2f} {}", price, currencyCode);
}

}  // namespace

LocalPurchaseService::LocalPurchaseService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

void LocalPurchaseService::Post(std::function<void()> callback) {
    _mainThread.Post(_guard, std::move(callback));
}

void LocalPurchaseService::AddProduct(const ProductDefinition& product) {
    _definitions.push_back(product);
}

void LocalPurchaseService::SetListing(const std::string& id, double price, const std::string& currencyCode) {
    // Also lists again a product that RemoveListing took out. Products copy their listing when
    // built, so a later change does not reach them.
    _listings[id] = Listing{price, currencyCode, true};
}

void LocalPurchaseService::RemoveListing(const std::string& id) {
    // Creates the entry when there is none, so the removal also holds for a product that was never
    // given a listing.
    _listings[id].listed = false;
}

void LocalPurchaseService::Initialize() {
    if (_initializing || _initialized) {
        return;
    }
    _initializing = true;
    Post([this] {
        _initializing = false;
        // A failure leaves both flags false, so the game may call Initialize again.
        if (_initFailure) {
            Log::Info("Sandbox store: initialisation fails ({})", ToString(*_initFailure));
            OnInitializeFailed.Raise(*_initFailure);
            return;
        }
        BuildProducts();
        _initialized = true;
        Log::Info("Sandbox store: initialised with {} products", _products.size());
        OnInitialized.Raise();
        // A purchase the game never completed is delivered again, as a real store does at start.
        for (const auto& id : std::set<std::string>(_pending)) {
            // The loop walks a copy of the set because delivering may confirm the purchase, which
            // erases it from _pending.
            Deliver(id);
        }
    });
}

void LocalPurchaseService::BuildProducts() {
    _products.clear();
    for (const auto& definition : _definitions) {
        const Listing listing = _listings.count(definition.id) ? _listings[definition.id] : Listing{};
        // Skips unlisted products and repeated ids: the first definition of an id wins.
        if (!listing.listed || Find(definition.id) != nullptr) {
            continue;
        }
        StoreProduct product;
        product.definitionId = definition.id;
        auto storeId = definition.storeIds.find(StoreName);
        // An id given for this store replaces the general one.
        product.storeSpecificId = storeId != definition.storeIds.end() ? storeId->second : definition.id;
        product.type = definition.type;
        product.localizedPrice = listing.price;
        product.isoCurrencyCode = listing.currencyCode;
        product.localizedPriceString = PriceText(listing.price, listing.currencyCode);
        _products.push_back(std::move(product));
    }
}

StoreProduct* LocalPurchaseService::Find(const std::string& id) {
    for (auto& product : _products) {
        if (product.definitionId == id) {
            return &product;
        }
    }
    return nullptr;
}

const StoreProduct* LocalPurchaseService::FindProduct(const std::string& id) const {
    return const_cast<LocalPurchaseService*>(this)->Find(id);
}

void LocalPurchaseService::Purchase(const std::string& id) {
    if (!_initialized) {
        return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    }
    if (Find(id) == nullptr) {
        return Fail(id, PurchaseFailureReason::ProductUnavailable);
    }
    // One purchase at a time; a second one fails without disturbing the first.
    if (_purchasing) {
        return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    }
    Log::Info("Sandbox store: purchasing '{}'", id);
    _purchasing = id;
    Post([this, id] {
        // Cleared before any event goes out, so a handler can start the next purchase from inside
        // it.
        _purchasing.reset();
        if (_purchaseOutcome == Outcome::Fail) {
            return RaiseFailed(id, PurchaseFailureReason::PaymentDeclined);
        }
        if (_purchaseOutcome == Outcome::Cancel) {
            return RaiseFailed(id, PurchaseFailureReason::UserCancelled);
        }
        Find(id)->hasReceipt = true;
        // Must precede Deliver: confirming an id that is not pending returns early and would leave
        // a consumable its receipt.
        _pending.insert(id);
        Deliver(id);
    });
}

void LocalPurchaseService::Fail(const std::string& id, PurchaseFailureReason reason) {
    Post([this, id, reason] { RaiseFailed(id, reason); });
}

void LocalPurchaseService::RaiseFailed(const std::string& id, PurchaseFailureReason reason) {
    Log::Info("Sandbox store: purchase of '{}' fails ({})", id, ToString(reason));
    // Handlers always get a product: a copy of the known one, or for an unknown id a bare one
    // carrying just that id.
    StoreProduct product;
    if (const StoreProduct* known = Find(id)) {
        product = *known;
    } else {
        product.definitionId = product.storeSpecificId = id;
    }
    OnPurchaseFailed.Raise(product, reason);
}

void LocalPurchaseService::Deliver(const std::string& id) {
    const StoreProduct* product = Find(id);
    if (product == nullptr) {
        return;
    }
    // Any other answer leaves the purchase pending until the game calls ConfirmPendingPurchase
    // itself.
    if (OnProcessPurchase.Ask(*product) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(id);
    }
}

void LocalPurchaseService::ConfirmPendingPurchase(const std::string& id) {
    // Confirming twice, or confirming something never bought, changes nothing.
    if (_pending.erase(id) == 0) {
        return;
    }
    StoreProduct* product = Find(id);
    // A consumable is used up once confirmed; what else was bought stays owned.
    if (product != nullptr && product->type == StoreProductType::Consumable) {
        product->hasReceipt = false;
    }
}

void LocalPurchaseService::RestoreTransactions() {
    Post([this] {
        // Checked when the callback runs, so an initialisation queued earlier counts.
        if (!_initialized || !_restoreSucceeds) {
            Log::Info("Sandbox store: restore fails");
            OnRestoreFinished.Raise(false);
            return;
        }
        // Works on a copy, so handlers that change products do not disturb the loop.
        for (const auto& product : std::vector<StoreProduct>(_products)) {
            if (product.hasReceipt && product.type != StoreProductType::Consumable) {
                // Pending again, so that the game's confirmation is accepted as it is for a new
                // purchase.
                _pending.insert(product.definitionId);
                Deliver(product.definitionId);
            }
        }
        Log::Info("Sandbox store: purchases restored");
        OnRestoreFinished.Raise(true);
    });
}

}  // namespace engine
