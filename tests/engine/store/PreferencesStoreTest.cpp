/*
 * Runs one set of typed tests against both the memory and the SQLite store through the shared
 * PreferencesStore interface. A kind type knows how to make its store, and the fixture makes one
 * for each test, captures the log and fails the test on any error line left in it. A behaviour
 * that only one of the two stores has therefore shows up as a failure for that kind alone.
 */
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The memory store stands in for the SQLite one in other tests, so both must answer alike.
namespace engine {
namespace {

struct MemoryStoreKind {
    std::unique_ptr<PreferencesStore> Make() { return std::make_unique<MemoryPreferencesStore>(); }
};

// The folder is a member so that it lives as long as the kind, which has to outlast the store
// whose file lies in it.
struct SqliteStoreKind {
    test::TempFolder folder;
    std::unique_ptr<PreferencesStore> Make() {
        return SqlitePreferencesStore::Open(folder.Path() / "p.sqlite3");
    }
};

struct StoreKindNames {
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, MemoryStoreKind> ? "Memory" : "Sqlite";
    }
};

template <class Kind>
class PreferencesStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the bodies may use the store
    // without a null check.
    void SetUp() override { ASSERT_NE(store, nullptr); }
    // A store that gives the right answers but logs an error on the way still fails here.
    void TearDown() override {
        for (const LogLine& line : log.Lines()) {
            if (line.level == LogLevel::Error) {
                ADD_FAILURE() << "error logged: " << line.text;
            }
        }
    }

    // The order of these members matters. The log is captured before the store is made, and the
    // kind exists before its Make() is called. Destruction runs in reverse, so the store closes
    // before its folder goes.
    LogCapture log;
    Kind kind;
    std::unique_ptr<PreferencesStore> store = kind.Make();
};

using StoreKinds = ::testing::Types<MemoryStoreKind, SqliteStoreKind>;
TYPED_TEST_SUITE(PreferencesStoreTest, StoreKinds, StoreKindNames);

TYPED_TEST(PreferencesStoreTest, MissingKeyIsAbsentAndDeletingItSucceeds) {
    // The fixture is a template, so its members are found only through this->.
    EXPECT_FALSE(this->store->HasKey("LocalData"));
    EXPECT_EQ(this->store->GetString("LocalData"), std::nullopt);
    EXPECT_EQ(this->store->Read("LocalData").status, StoredValue::Status::Missing);
    EXPECT_TRUE(this->store->DeleteKey("LocalData"));
}

TYPED_TEST(PreferencesStoreTest, ReadTellsAStoredValueFromAMissingOne) {
    ASSERT_TRUE(this->store->SetString("LocalData", "{}"));
    ASSERT_TRUE(this->store->SetString("empty", ""));
    const StoredValue found = this->store->Read("LocalData");
    EXPECT_EQ(found.status, StoredValue::Status::Found);
    EXPECT_EQ(found.text, "{}");
    EXPECT_TRUE(this->store->Read("empty").Found());
    EXPECT_EQ(this->store->Read("other").status, StoredValue::Status::Missing);
}

TYPED_TEST(PreferencesStoreTest, WriteReadOverwriteAndDeleteTouchOnlyTheirKey) {
    PreferencesStore& kept = *this->store;
    ASSERT_TRUE(kept.SetString("a", "first value"));
    ASSERT_TRUE(kept.SetString("b", "other"));
    EXPECT_TRUE(kept.HasKey("a"));
    EXPECT_EQ(kept.GetString("a"), "first value");

    // The value shrinks from 11 characters to 3 and then grows to 5000, which would expose a
    // leftover tail or a fixed size.
    ASSERT_TRUE(kept.SetString("a", "2nd"));
    EXPECT_EQ(kept.GetString("a"), "2nd");
    ASSERT_TRUE(kept.SetString("a", std::string(5000, 'x')));
    EXPECT_EQ(kept.GetString("a"), std::string(5000, 'x'));
    EXPECT_EQ(kept.GetString("b"), "other");

    ASSERT_TRUE(kept.DeleteKey("a"));
    EXPECT_FALSE(kept.HasKey("a"));
    EXPECT_EQ(kept.GetString("a"), std::nullopt);
    EXPECT_EQ(kept.GetString("b"), "other");
}

TYPED_TEST(PreferencesStoreTest, EmptyValueIsStoredNotMissing) {
    ASSERT_TRUE(this->store->SetString("k", ""));
    EXPECT_TRUE(this->store->HasKey("k"));
    EXPECT_EQ(this->store->GetString("k"), "");
    // A default string_view has a null data pointer. SQLite binds a null text pointer as NULL, not
    // as empty text, so this case needs care in the store.
    ASSERT_TRUE(this->store->SetString("k", std::string_view()));
    EXPECT_EQ(this->store->GetString("k"), "");
}

// Keys and values that would break SQL built from text, or a store that trims, folds case or
// re-encodes. Every pair is written before any is read back, so a write that hit another key shows.
std::vector<std::pair<std::string, std::string>> OddPairs() {
    return {
        {"it's", "say \"hi\" and 'bye'"},
        {"'; DROP TABLE preferences; --", "x'); DELETE FROM preferences; --"},
        {"?1", "?2 :name @p $v %s {0}"},
        {"LocalData", "upper"},
        {"localdata", "lower"},
        {"a", "no space"},
        {"a ", "trailing space "},
        {"", "empty key"},
        {"ünïcödé ключ 鍵 🎲", "zwölf Boxkämpfer jagen Viktor 🙂 e\u0301"},
        {"lines", "one\ntwo\r\nthree\ttab \\ backslash \x01\x7f"},
        {"bytes", "\xff\xfe not UTF-8 \xc3"},
        {"big", std::string(300 * 1024, 'q') + "end"},
    };
}

TYPED_TEST(PreferencesStoreTest, OddTextIsStoredVerbatim) {
    auto pairs = OddPairs();
    for (const auto& [key, value] : pairs) {
        ASSERT_TRUE(this->store->SetString(key, value)) << key;
    }
    for (const auto& [key, value] : pairs) {
        EXPECT_TRUE(this->store->HasKey(key)) << key;
        EXPECT_EQ(this->store->GetString(key), value) << key;
    }
}

}  // namespace
}  // namespace engine
