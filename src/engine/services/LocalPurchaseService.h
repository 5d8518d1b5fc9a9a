#pragma once

#include "engine/services/CallbackQueue.h"
#include "engine/services/PurchaseService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The purchase sandbox of a desktop run: a store that lists the configured products, and whose
// initialisation, purchases and restores succeed, fail or are cancelled as set, so a test knows
// every callback in advance. Receipts live as long as the service.
class LocalPurchaseService : public PurchaseService {
public:
    enum class Outcome { Succeed = 0, Fail = 1, Cancel = 2 };

    static constexpr const char* StoreName = "Sandbox";
    static constexpr double DefaultPrice = 0.99;

    explicit LocalPurchaseService(CallbackQueue& mainThread);

    void AddProduct(const ProductDefinition& product) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    std::vector<StoreProduct> Products() const override { return _products; }
    const StoreProduct* FindProduct(const std::string& id) const override;
    void Purchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;
    void RestoreTransactions() override;

    // Settings of the sandbox. A configured product is listed at DefaultPrice in USD until set
    // otherwise; an unlisted one is unknown to the store.
    void SetInitializeFailure(std::optional<InitializationFailureReason> reason) { _initFailure = reason; }
    void SetPurchaseOutcome(Outcome outcome) { _purchaseOutcome = outcome; }
    void SetRestoreSucceeds(bool succeeds) { _restoreSucceeds = succeeds; }
    void SetListing(const std::string& id, double price, const std::string& currencyCode);
    void RemoveListing(const std::string& id);

    // A bought product whose purchase the game has not confirmed yet.
    bool IsPending(const std::string& id) const { return _pending.count(id) > 0; }

private:
    struct Listing {
        double price = DefaultPrice;
        std::string currencyCode = "USD";
        bool listed = true;
    };

    void BuildProducts();
    StoreProduct* Find(const std::string& id);
    // Fail answers in a later delivery; RaiseFailed answers now, from inside one.
    void Fail(const std::string& id, PurchaseFailureReason reason);
    void RaiseFailed(const std::string& id, PurchaseFailureReason reason);
    void Deliver(const std::string& id);
    void Post(std::function<void()> callback);

    CallbackQueue& _mainThread;
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    std::vector<ProductDefinition> _definitions;
    std::map<std::string, Listing> _listings;
    std::vector<StoreProduct> _products;
    std::set<std::string> _pending;
    std::optional<std::string> _purchasing;
    std::optional<InitializationFailureReason> _initFailure;
    Outcome _purchaseOutcome = Outcome::Succeed;
    bool _restoreSucceeds = true;
    bool _initializing = false;
    bool _initialized = false;
};

}  // namespace engine
