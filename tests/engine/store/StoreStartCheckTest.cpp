#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

#include "StoreFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Refusal = SqlitePreferencesStore::Refusal;
using test::HeldWriteLock;
using test::ReadBytes;
using test::ReadOnlyPath;

// A record of the size the game writes: the table, its key index and nothing more fill the file.
const std::string kRecord =
    R"({"completeLevelsCount":12,"coins":5000,"playerName":")" + std::string(1000, 'a') + "\"}";

void CutTheLastByte(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) - 1);
}

void RenameTheTable(const fs::path& file) {
    test::RunSql(file, "ALTER TABLE preferences RENAME TO preferences_old");
}

// What a table without its primary key holds after two saves: the record twice.
void DropThePrimaryKey(const fs::path& file) {
    test::RunSql(file,
                 "CREATE TABLE plain (key TEXT NOT NULL, value TEXT NOT NULL);"
                 "INSERT INTO plain SELECT key, value FROM preferences;"
                 "INSERT INTO plain SELECT key, value FROM preferences;"
                 "DROP TABLE preferences; ALTER TABLE plain RENAME TO preferences;");
}

void UseOtherColumns(const fs::path& file) {
    test::RunSql(file,
                 "DROP TABLE preferences; CREATE TABLE preferences (id INTEGER PRIMARY KEY, json TEXT);"
                 "INSERT INTO preferences (json) VALUES ('{}');");
}

enum class Hold { Nothing, ReadOnlyFile, ReadOnlyFolder, WriteLock };

struct StoreCase {
    const char* name;
    void (*damage)(const fs::path& file);  // nullptr: the file stays whole
    Hold hold;
    Refusal refusal;        // Damaged: set aside, and the game goes on with a fresh store
    bool quickCheckPasses;  // damage that SQLite's quick check does not see

    friend void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }
};

const StoreCase kStoreCases[] = {
    {"KeyIndexByte", test::DamageTheKeyIndex, Hold::Nothing, Refusal::Damaged, true},
    {"LastByteCut", CutTheLastByte, Hold::Nothing, Refusal::Damaged, true},
    {"TableRenamed", RenameTheTable, Hold::Nothing, Refusal::Damaged, true},
    {"NoPrimaryKey", DropThePrimaryKey, Hold::Nothing, Refusal::Damaged, true},
    {"OtherColumns", UseOtherColumns, Hold::Nothing, Refusal::Damaged, true},
    {"ReadOnlyFile", nullptr, Hold::ReadOnlyFile, Refusal::NoAccess, false},
    {"ReadOnlyFolder", nullptr, Hold::ReadOnlyFolder, Refusal::NoAccess, false},
    {"WriteLockHeld", nullptr, Hold::WriteLock, Refusal::Locked, false},
};

class StoreStartCheckTest : public ::testing::TestWithParam<StoreCase> {
protected:
    // The kept copies of the store file itself, without their companions.
    std::vector<fs::path> KeptCopies() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    void ExpectSetAsideAndAFreshStore(std::unique_ptr<SqlitePreferencesStore> store,
                                      const std::string& before) {
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("LocalData")) << "the damaged record is read as if it were whole";
        const auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1u) << "the damaged file is not set aside";
        EXPECT_EQ(ReadBytes(kept[0]), before) << "the kept copy is not the player's file";
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& line) {
            return line.level == LogLevel::Error && line.text.find(file.string()) != std::string::npos &&
                   line.text.find(kept[0].string()) != std::string::npos;
        })) << "no error names the file and where it is kept";
        ASSERT_TRUE(store->SetString("LocalData", "{}"));
        store.reset();
        // The fresh store passes the next start as it is.
        ASSERT_NE(SqlitePreferencesStore::OpenSettingDamageAside(file), nullptr);
        EXPECT_EQ(KeptCopies().size(), 1u);
    }

    test::TempFolder folder;
    fs::path file = folder.Path() / "preferences.sqlite3";
    LogCapture log;
};

TEST_P(StoreStartCheckTest, TheStartSetsDamageAsideAndStopsOnAStoreItCannotWrite) {
    const StoreCase& c = GetParam();
    test::MakeStore(file, kRecord);
    if (c.damage) {
        c.damage(file);
    }
    if (c.quickCheckPasses) {
        ASSERT_EQ(test::QuerySql(file, "PRAGMA quick_check"), "ok") << "a damage the old check saw";
    }
    const std::string before = ReadBytes(file);
    std::optional<ReadOnlyPath> readOnly;
    std::optional<HeldWriteLock> lock;
    if (c.hold == Hold::ReadOnlyFile || c.hold == Hold::ReadOnlyFolder) {
        readOnly.emplace(c.hold == Hold::ReadOnlyFile ? file : folder.Path());
        if (!readOnly->Holds()) {
            GTEST_SKIP() << "run as root where the file system's immutable flag cannot be set: a read-only "
                            "file or folder is still writable here";
        }
    } else if (c.hold == Hold::WriteLock) {
        lock.emplace(file);
    }
    log.Clear();

    Refusal refusal = Refusal::Failed;
    auto store = SqlitePreferencesStore::OpenSettingDamageAside(file, &refusal);

    if (c.refusal == Refusal::Damaged) {
        EXPECT_EQ(refusal, Refusal::None);
        ExpectSetAsideAndAFreshStore(std::move(store), before);
        return;
    }
    EXPECT_EQ(store, nullptr) << "the game would play on a store that keeps nothing";
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "no error names the file";
    EXPECT_TRUE(KeptCopies().empty()) << "a store that is only unwritable is moved";
    readOnly.reset();
    lock.reset();
    EXPECT_EQ(ReadBytes(file), before);
    auto reopened = SqlitePreferencesStore::Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetString("LocalData"), kRecord);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreStartCheckTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class StoreSaveTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    fs::path file = folder.Path() / "preferences.sqlite3";
    LogCapture log;
};

// The start waits for a lock; a save during play must not, or every save freezes the frame while
// another program holds the file.
TEST_F(StoreSaveTest, ASaveThatMeetsALockFailsAtOnceAndKeepsTheOldValue) {
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("LocalData", "old"));
    std::optional<HeldWriteLock> lock(std::in_place, file);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->SetString("LocalData", "new"));
    const auto waited = std::chrono::steady_clock::now() - started;

    // A few milliseconds of waiting, with room for a loaded machine; the start's wait is a second.
    EXPECT_LT(waited, std::chrono::milliseconds(300));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "writing 'LocalData' failed"));
    EXPECT_EQ(store->GetString("LocalData"), "old");
    lock.reset();
    EXPECT_TRUE(store->SetString("LocalData", "new"));
    EXPECT_EQ(store->GetString("LocalData"), "new");
}

// A lock let go within the start's wait is only a busy moment: the start goes on.
TEST_F(StoreSaveTest, ALockLetGoWithinTheStartsWaitIsWaitedFor) {
    test::MakeStore(file, kRecord);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A write lock held for 50 ms from another thread, as another program's save would.
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    auto store = SqlitePreferencesStore::Open(file);
    holder.join();
    sqlite3_close(other);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("LocalData"), kRecord);
}

}  // namespace
}  // namespace engine
