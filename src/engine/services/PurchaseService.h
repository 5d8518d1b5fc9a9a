#pragma once

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A product as the game configures it before the store initialises.
struct ProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    // Store name ("AppleAppStore", "GooglePlay") to that store's id of the product.
    std::map<std::string, std::string> storeIds;
};

// A product as the initialised store knows it.
struct StoreProduct {
    std::string definitionId;
    std::string storeSpecificId;
    StoreProductType type = StoreProductType::Consumable;
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    // ISO 4217.
    std::string isoCurrencyCode;
    bool hasReceipt = false;
    bool availableToPurchase = true;
};

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
// Pending leaves the purchase with the store, which delivers it again at the next initialisation.
enum class PurchaseProcessingResult { Pending = 0, Complete = 1 };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// The in-app purchase service. Every callback is raised on the main thread in a frame after the call
// that caused it.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    // Products are configured before Initialize.
    virtual void AddProduct(const ProductDefinition& product) = 0;
    // Once; OnInitialized or OnInitializeFailed follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The configured products the store knows, in the order they were added; empty before initialising.
    virtual std::vector<StoreProduct> Products() const = 0;
    // Null when the store does not know the id.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    // OnProcessPurchase or OnPurchaseFailed follows.
    virtual void Purchase(const std::string& id) = 0;
    virtual void ConfirmPendingPurchase(const std::string& id) = 0;
    // Delivers every owned non-consumable again through OnProcessPurchase, then OnRestoreFinished.
    virtual void RestoreTransactions() = 0;

    Event<> OnInitialized;
    Event<InitializationFailureReason> OnInitializeFailed;
    // Answered by the game once it has handed the goods out; with no handler a purchase stays pending.
    Request<PurchaseProcessingResult(const StoreProduct&)> OnProcessPurchase;
    Event<const StoreProduct&, PurchaseFailureReason> OnPurchaseFailed;
    Event<bool> OnRestoreFinished;
};

}  // namespace engine
