/*
 * Checks how LocalPurchaseService opens, sells, confirms and restores products, with a
 * CallbackQueue that the tests empty by hand in place of a running game. Requests put their
 * answers in the queue, and Deliver runs them, which is when the handlers write to the shared log.
 * Tests therefore look at the log both before and after a delivery. Purchases are handed to a
 * separate handler that a test installs only when it wants them answered.
 */
#include "engine/services/CallbackQueue.h"
#include "engine/services/LocalPurchaseService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The sandbox store with two products, a consumable bundle and the non-consumable "noads".
class LocalPurchaseServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Products are added before any test calls Initialize. Only the bundle has an id of its
        // own for a store; the tests use the definition ids throughout.
        store.AddProduct({"bundle", StoreProductType::Consumable, {{"GooglePlay", "app.bundle"}}});
        store.AddProduct({"noads", StoreProductType::NonConsumable, {}});
        subscriptions.push_back(store.OnInitialized.Subscribe([this] { log.push_back("initialized"); }));
        subscriptions.push_back(
            store.OnInitializeFailed.Subscribe([this](InitializationFailureReason reason) {
                log.push_back(std::string("init failed ") + ToString(reason));
            }));
        subscriptions.push_back(
            store.OnPurchaseFailed.Subscribe([this](const StoreProduct& p, PurchaseFailureReason r) {
                log.push_back("failed " + p.definitionId + " " + ToString(r));
            }));
        subscriptions.push_back(store.OnRestoreFinished.Subscribe(
            [this](bool ok) { log.push_back(ok ? "restored" : "restore failed"); }));
    }
    // Installs the handler that receives bought products and gives them all the same answer. It is
    // not part of SetUp because one test needs a purchase that nobody handles. The log entry also
    // records whether the product already has its receipt when the handler runs.
    void HandPurchasesOut(PurchaseProcessingResult answer) {
        subscriptions.push_back(store.OnProcessPurchase.SetHandler([this, answer](const StoreProduct& p) {
            log.push_back("process " + p.definitionId + (p.hasReceipt ? " with receipt" : ""));
            return answer;
        }));
    }
    // Opens the store and drops the resulting entry, so that a test's log starts with its own
    // purchases. Failure settings and listings for the first opening are made before this call.
    void Initialize() {
        store.Initialize();
        queue.Deliver();
        log.clear();
    }

    CallbackQueue queue;
    // Built from the queue, so the queue has to be declared above it: it is then constructed first
    // and destroyed after the store.
    LocalPurchaseService store{queue};
    std::vector<std::string> log;
    std::vector<Subscription> subscriptions;
};

TEST_F(LocalPurchaseServiceTest, InitialisesInALaterDeliveryWithTheListedProducts) {
    store.SetListing("bundle", 4.99, "EUR");
    store.Initialize();
    EXPECT_TRUE(log.empty());
    // The product list stays empty until the delivery, even though the products were added in
    // SetUp.
    EXPECT_TRUE(store.Products().empty());
    queue.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"initialized"}));
    ASSERT_EQ(store.Products().size(), 2u);
    const StoreProduct* bundle = store.FindProduct("bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->localizedPriceString, "4.99 EUR");
    EXPECT_DOUBLE_EQ(bundle->localizedPrice, 4.99);
    EXPECT_EQ(bundle->isoCurrencyCode, "EUR");
    // No listing was set for this product, so it shows the default price; a set listing is written
    // as the amount followed by its currency code.
    EXPECT_EQ(store.FindProduct("noads")->localizedPriceString, "$0.99");
    EXPECT_FALSE(bundle->hasReceipt);
}

TEST_F(LocalPurchaseServiceTest, AnUnlistedProductIsUnknownAndCannotBeBought) {
    store.RemoveListing("noads");
    Initialize();
    EXPECT_EQ(store.FindProduct("noads"), nullptr);
    EXPECT_EQ(store.Products().size(), 1u);
    // The lookup gives null, yet the purchase still reports a failure that names the product.
    store.Purchase("noads");
    queue.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"failed noads ProductUnavailable"}));
}

TEST_F(LocalPurchaseServiceTest, AFailedInitialisationLeavesTheStoreClosedUntilItSucceeds) {
    store.SetInitializeFailure(InitializationFailureReason::PurchasingUnavailable);
    store.Initialize();
    queue.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"init failed PurchasingUnavailable"}));
    EXPECT_FALSE(store.IsInitialized());
    // A purchase from a closed store is not dropped silently; it fails through the event like any
    // other.
    store.Purchase("bundle");
    queue.Deliver();
    EXPECT_EQ(log.back(), "failed bundle PurchasingUnavailable");
    // An empty optional removes the failure, and a store that failed to open may be initialised
    // again.
    store.SetInitializeFailure(std::nullopt);
    store.Initialize();
    queue.Deliver();
    EXPECT_TRUE(store.IsInitialized());
}

// One row: the outcome to set and the whole log expected after a single delivery.
struct OutcomeCase {
    const char* name;
    LocalPurchaseService::Outcome outcome;
    std::vector<std::string> expected;
};

class LocalPurchaseOutcomeTest : public LocalPurchaseServiceTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LocalPurchaseOutcomeTest, APurchaseEndsAsSetInALaterDelivery) {
    HandPurchasesOut(PurchaseProcessingResult::Complete);
    Initialize();
    store.SetPurchaseOutcome(GetParam().outcome);
    store.Purchase("noads");
    EXPECT_TRUE(log.empty());
    queue.Deliver();
    EXPECT_EQ(log, GetParam().expected);
    // Holds for all three rows: the successful purchase is completed by the handler's answer, and
    // the other two never reach the handler.
    EXPECT_FALSE(store.IsPending("noads"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LocalPurchaseOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Succeed", LocalPurchaseService::Outcome::Succeed, {"process noads with receipt"}},
        OutcomeCase{"Fail", LocalPurchaseService::Outcome::Fail, {"failed noads PaymentDeclined"}},
        OutcomeCase{"Cancel", LocalPurchaseService::Outcome::Cancel, {"failed noads UserCancelled"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The refusal is answered after the purchase under way, which was asked first.
TEST_F(LocalPurchaseServiceTest, ASecondPurchaseWhileOneRunsIsRefused) {
    HandPurchasesOut(PurchaseProcessingResult::Complete);
    Initialize();
    // Both are asked before any delivery, so the first is still running when the second arrives.
    // One Deliver then brings both answers.
    store.Purchase("bundle");
    store.Purchase("noads");
    queue.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"process bundle with receipt",
                                             "failed noads ExistingPurchasePending"}));
}

TEST_F(LocalPurchaseServiceTest, AnUnhandledPurchaseStaysPendingUntilConfirmed) {
    // No handler is installed here, so nothing answers the purchase and it keeps its receipt.
    Initialize();
    store.Purchase("bundle");
    queue.Deliver();
    EXPECT_TRUE(store.IsPending("bundle"));
    EXPECT_TRUE(store.FindProduct("bundle")->hasReceipt);
    // Confirming takes effect at once, without a delivery.
    store.ConfirmPendingPurchase("bundle");
    EXPECT_FALSE(store.IsPending("bundle"));
    EXPECT_FALSE(store.FindProduct("bundle")->hasReceipt) << "a confirmed consumable is used up";
}

TEST_F(LocalPurchaseServiceTest, RestoreDeliversOwnedNonConsumablesAgain) {
    HandPurchasesOut(PurchaseProcessingResult::Complete);
    Initialize();
    store.Purchase("noads");
    queue.Deliver();
    // Bought only after the first purchase was delivered, since a second one during it would be
    // refused. Completing the bundle uses it up, which is why the restore below hands out "noads"
    // alone.
    store.Purchase("bundle");
    queue.Deliver();
    log.clear();
    store.RestoreTransactions();
    EXPECT_TRUE(log.empty());
    queue.Deliver();
    // The owned product passes through the same handler as a new purchase, and the finish event
    // comes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"process noads with receipt", "restored"}));
    store.SetRestoreSucceeds(false);
    store.RestoreTransactions();
    queue.Deliver();
    EXPECT_EQ(log.back(), "restore failed");
}

}  // namespace
}  // namespace engine
