/*
 * Checks that the local ad service writes the user's consent to a preferences store and reads it
 * back, with a default of not given when the stored text cannot be read.
 */
#include "engine/core/Log.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/LocalAdService.h"
#include "engine/store/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The user's consent outlives the program, as a network's SDK keeps it on the device.
TEST(AdConsentTest, AConsentGivenOnceIsKnownAfterARestart) {
    MemoryPreferencesStore store;
    CallbackQueue queue;
    {
        LocalAdService first(queue);
        first.KeepConsentIn(store);
        EXPECT_FALSE(first.HasUserConsent()) << "nobody has consented on a new device";
        first.SetHasUserConsent(true);
    }
    // The two services share the queue and the store but no consent value, so a true here was read
    // from the store.
    LocalAdService second(queue);
    second.KeepConsentIn(store);
    EXPECT_TRUE(second.HasUserConsent());
}

TEST(AdConsentTest, AnUnreadableConsentCountsAsNotGivenAndSaysSo) {
    MemoryPreferencesStore store;
    store.SetString(LocalAdService::ConsentKey, "yes please");
    CallbackQueue queue;
    LocalAdService network(queue);
    LogCapture log;
    network.KeepConsentIn(store);
    EXPECT_FALSE(network.HasUserConsent());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "neither true nor false"));
}

}  // namespace
}  // namespace engine
