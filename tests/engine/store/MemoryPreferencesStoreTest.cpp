/*
 * Switches simulated write failure on and off in the memory store, checking that refused calls
 * return false, log an error and leave the stored data alone.
 */
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryPreferencesStoreTest, FailingWritesChangeNothingAndAreLogged) {
    MemoryPreferencesStore store;
    ASSERT_TRUE(store.SetString("LocalData", "old"));
    LogCapture log;

    store.SetWritesFail(true);
    EXPECT_FALSE(store.SetString("LocalData", "new"));
    // This key was never stored, so the later HasKey check shows that a refused write does not
    // create an entry either.
    EXPECT_FALSE(store.SetString("other", "x"));
    EXPECT_FALSE(store.DeleteKey("LocalData"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "writing 'LocalData' failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "deleting 'LocalData' failed"));
    EXPECT_EQ(store.GetString("LocalData"), "old");
    EXPECT_FALSE(store.HasKey("other"));

    store.SetWritesFail(false);
    EXPECT_TRUE(store.SetString("LocalData", "new"));
    EXPECT_EQ(store.GetString("LocalData"), "new");
}

}  // namespace
}  // namespace engine
