/*
 * Checks that SqlitePreferencesStore keeps string values in a real SQLite file and reports trouble
 * instead of hiding it. The tests open stores on paths in the fixture's temporary folder, in many
 * cases after spoiling or locking the file from outside, and then look at the returned pointer,
 * the captured log and the files on disk. Open refuses a bad file and leaves it as it was, while
 * OpenSettingDamageAside moves it away together with its write-ahead log and starts a fresh store.
 * A file that is merely locked stays in place.
 */
#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

#include "StoreFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::RunSql;
using test::WriteBytes;

// Takes raw mt19937 output, whose sequence the C++ standard fixes, so a seed gives the same bytes
// on every platform; the distribution classes do not promise that.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    fs::path file = folder.Path() / "preferences.sqlite3";
    LogCapture log;
};

TEST_F(SqlitePreferencesStoreTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("LocalData", "{\"coins\":120}"));
        // Pasted into the SQL text, this key would end the statement and drop the table; it has to
        // come back as plain data, like the quotes and the emoji in the value.
        ASSERT_TRUE(store->SetString("'; DROP TABLE preferences; --", "it's \"quoted\" 🎲"));
        ASSERT_TRUE(store->SetString("gone", "soon"));
        ASSERT_TRUE(store->DeleteKey("gone"));
    }
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("LocalData"), "{\"coins\":120}");
    EXPECT_EQ(store->GetString("'; DROP TABLE preferences; --"), "it's \"quoted\" 🎲");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SqlitePreferencesStoreTest, CreatesMissingFoldersAndKeepsTheFileInWalMode) {
    fs::path nested = folder.Path() / "a" / "b" / "prefs.sqlite3";
    {
        // The scope closes the store before the header is read: when the last connection goes,
        // SQLite copies the log into the main file.
        auto store = SqlitePreferencesStore::Open(nested);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("k", "v"));
    }
    // Bytes 18 and 19 of the header are the write and read format versions: 2 means WAL.
    std::string header = ReadBytes(nested).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(SqlitePreferencesStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    auto first = SqlitePreferencesStore::Open(file);
    auto second = SqlitePreferencesStore::Open(file);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->SetString("k", "from first"));
    EXPECT_EQ(second->GetString("k"), "from first");
    ASSERT_TRUE(second->SetString("k", "from second"));
    EXPECT_EQ(first->GetString("k"), "from second");
}

TEST_F(SqlitePreferencesStoreTest, EmptyFileIsTakenAsANewStore) {
    WriteBytes(file, "");
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("LocalData"));
    EXPECT_TRUE(store->SetString("LocalData", "{}"));
}

// One way to spoil the store's path. make leaves the bad file or folder there; logged is a text
// the error must contain, which only SqliteUnusableFileTest checks.
struct UnusableFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* logged;

    friend void PrintTo(const UnusableFile& unusable, std::ostream* out) { *out << unusable.name; }
};

void MakeGarbage(const fs::path& file) {
    WriteBytes(file, RandomBytes(8192, 7));
}

// Fifteen bytes, less than SQLite's 100-byte header: a file this short is refused, unlike an empty
// one, which SQLite takes for a new database.
void MakeText(const fs::path& file) {
    WriteBytes(file, "{\"coins\": 120}\n");
}

// A real store whose table page is overwritten: the header is fine, the content is not.
void MakeDamagedStore(const fs::path& file) {
    {
        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("LocalData", std::string(20000, 'r')));
    }
    // Overwrites the second 4096 bytes, a whole page at SQLite's default page size. The first page
    // keeps the header and the schema, so a look at the header alone would miss the damage.
    WriteBytes(file, RandomBytes(4096, 11), 4096);
}

class SqliteUnusableFileTest : public SqlitePreferencesStoreTest,
                               public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqliteUnusableFileTest, IsRefusedWithALogLineAndLeftUntouched) {
    GetParam().make(file);
    std::string before = ReadBytes(file);
    // MakeDamagedStore opens a store itself, so its log lines are dropped: only what the next
    // opening reports should count.
    log.Clear();

    EXPECT_EQ(SqlitePreferencesStore::Open(file), nullptr);

    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "no error names the file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged)) << "no error says: " << GetParam().logged;
    EXPECT_EQ(ReadBytes(file), before) << "the player's file was changed";
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteUnusableFileTest,
                         ::testing::Values(UnusableFile{"Garbage", MakeGarbage, "not a database"},
                                           UnusableFile{"Text", MakeText, "not a database"},
                                           UnusableFile{"DamagedPages", MakeDamagedStore, "damaged"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SqlitePreferencesStoreTest, FolderThatCannotBeMadeIsRefusedWithALogLine) {
    // A regular file in the place of the parent folder makes creating it fail for any user, even
    // one whom permissions would not stop.
    WriteBytes(folder.Path() / "plain", "a file where a folder should be");
    EXPECT_EQ(SqlitePreferencesStore::Open(folder.Path() / "plain" / "prefs.sqlite3"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't create folder"));
}

TEST_F(SqlitePreferencesStoreTest, PathThatIsAFolderIsRefusedWithALogLine) {
    fs::create_directories(file);
    EXPECT_EQ(SqlitePreferencesStore::Open(file), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "opening"));
}

// A refused write (here a trigger of another program; in life a full disk or a lock) must leave the
// old value, say so in the log, and leave the store usable once writes go through again.
TEST_F(SqlitePreferencesStoreTest, RefusedWriteKeepsTheOldValueAndIsLogged) {
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    // The row has to exist first: a plain insert of a new key does not fire a BEFORE UPDATE
    // trigger, so the write below would go through.
    ASSERT_TRUE(store->SetString("LocalData", "old"));
    RunSql(file,
           "CREATE TRIGGER refuse_update BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'disk says "
           "no'); END;"
           "CREATE TRIGGER refuse_delete BEFORE DELETE ON preferences BEGIN SELECT RAISE(ABORT, 'disk says "
           "no'); END;");

    EXPECT_FALSE(store->SetString("LocalData", "new"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "writing 'LocalData' failed: disk says no"));
    EXPECT_FALSE(store->DeleteKey("LocalData"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "deleting 'LocalData' failed"));
    EXPECT_EQ(store->GetString("LocalData"), "old");

    RunSql(file, "DROP TRIGGER refuse_update; DROP TRIGGER refuse_delete;");
    EXPECT_TRUE(store->SetString("LocalData", "new"));
    EXPECT_EQ(store->GetString("LocalData"), "new");
}

// A player's damaged store never stops the game for good: it is kept aside, whole, and a fresh store
// opens in its place.
void MakeTruncatedStore(const fs::path& file) {
    {
        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("LocalData", std::string(20000, 'r')));
    }
    // Keeps the header and loses the later pages. The extra 7 bytes make the cut fall inside a
    // page even where a third of the size is a whole number of pages.
    fs::resize_file(file, fs::file_size(file) / 3 + 7);
}

void MakeFolder(const fs::path& file) {
    fs::create_directories(file / "inside");
}

// The kept copies of the store file itself, without their companions.
std::vector<fs::path> KeptCopies(const fs::path& file) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // A kept log shares the prefix and differs only in its ending, so without these two checks
        // one damaged start could count as two or three copies.
        if (name.starts_with(file.filename().string() + ".damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            kept.push_back(entry.path());
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

class SqliteDamagedFileTest : public SqlitePreferencesStoreTest,
                              public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqliteDamagedFileTest, IsKeptAsideAndAFreshStoreOpens) {
    GetParam().make(file);
    const bool wasFolder = fs::is_directory(file);
    const std::string before = wasFolder ? "" : ReadBytes(file);
    // SQLite looks for a log under the database's name plus -wal. One left in place would be
    // paired with the fresh store, and one kept under another name would be lost to the copy.
    WriteBytes(file.string() + "-wal", "the log that came with it");
    log.Clear();

    auto store = SqlitePreferencesStore::OpenSettingDamageAside(file);

    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("LocalData"));
    EXPECT_TRUE(store->SetString("LocalData", "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starts on a fresh store")) << "the move is not logged";
    const auto kept = KeptCopies(file);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("preferences.sqlite3.damaged-20"));
    EXPECT_EQ(ReadBytes(kept[0].string() + "-wal"), "the log that came with it")
        << "the log is not kept under the same name";
    // After SetString the fresh store may have a -wal file of its own, so the content is checked
    // and not mere absence.
    EXPECT_FALSE(fs::exists(file.string() + "-wal") &&
                 ReadBytes(file.string() + "-wal").starts_with("the log"));
    if (wasFolder) {
        EXPECT_TRUE(fs::exists(kept[0] / "inside"));
    } else {
        EXPECT_EQ(ReadBytes(kept[0]), before) << "the kept copy is not the player's file";
    }
}

TEST_P(SqliteDamagedFileTest, TwoDamagedStartsKeepBothCopies) {
    GetParam().make(file);
    ASSERT_NE(SqlitePreferencesStore::OpenSettingDamageAside(file), nullptr);
    // Clears away the fresh store so that make finds the place empty again; MakeFolder could not
    // create a folder over a file. A missing -wal or -shm does no harm, since fs::remove just
    // returns false for it.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    fs::remove(file);
    GetParam().make(file);
    ASSERT_NE(SqlitePreferencesStore::OpenSettingDamageAside(file), nullptr);
    EXPECT_EQ(KeptCopies(file).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFileTest,
                         ::testing::Values(UnusableFile{"Garbage", MakeGarbage, ""},
                                           UnusableFile{"Truncated", MakeTruncatedStore, ""},
                                           UnusableFile{"DamagedPages", MakeDamagedStore, ""},
                                           UnusableFile{"Folder", MakeFolder, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SqlitePreferencesStoreTest, AGoodStoreIsOpenedAsItIs) {
    ASSERT_TRUE(SqlitePreferencesStore::Open(file)->SetString("LocalData", "mine"));
    auto store = SqlitePreferencesStore::OpenSettingDamageAside(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("LocalData"), "mine");
    EXPECT_TRUE(KeptCopies(file).empty());
}

// Another program holding the write lock makes the file busy, not damaged: it must stay where it is.
TEST_F(SqlitePreferencesStoreTest, ALockedStoreIsNeverMoved) {
    ASSERT_TRUE(SqlitePreferencesStore::Open(file)->SetString("LocalData", "mine"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode, set
    // before this connection first touches the file, shuts them out too.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    EXPECT_EQ(SqlitePreferencesStore::OpenSettingDamageAside(file), nullptr);

    // In this locking mode COMMIT ends the transaction but keeps the file lock; closing the
    // connection releases it, and the last check needs that.
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(KeptCopies(file).empty());
    EXPECT_EQ(SqlitePreferencesStore::Open(file)->GetString("LocalData"), "mine");
}

// A lookup that fails is reported as a failure, never as a missing key the caller may overwrite.
TEST_F(SqlitePreferencesStoreTest, AFailedLookupIsNotAMissingKey) {
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("LocalData", "mine"));
    // With the table renamed behind the open store, the query itself fails although the value is
    // still in the file.
    RunSql(file, "ALTER TABLE preferences RENAME TO elsewhere;");

    EXPECT_EQ(store->Read("LocalData").status, StoredValue::Status::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reading 'LocalData' failed"));
}

}  // namespace
}  // namespace engine
