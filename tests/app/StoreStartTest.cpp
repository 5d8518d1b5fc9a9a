#include "app/Program.h"

#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

namespace fs = std::filesystem;

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// A player twelve levels in, as the game would find the store.
const std::string kRecord = R"({"dataVersion":1.0,"completeLevelsCount":12,"sessionsCount":30,"coins":5000})";

struct Started {
    int code = -1;
    std::string err;
    std::optional<nlohmann::json> dump;  // strict JSON: a text that is not UTF-8 fails the parse
};

class StoreStartTest : public ::testing::Test {
protected:
    // The program as a player starts it, headless on the store's folder, for a moment of play.
    Started Start() {
        const std::string dumpFile = (folder.Path() / "dump.json").string();
        const std::vector<std::string> words = {
            "--headless", "--seed", "1",      "--store", folder.Path().string(),
            "--seconds",  "0.2",    "--dump", dumpFile};
        const std::vector<std::string_view> views(words.begin(), words.end());
        Started started;
        CaptureStdout();
        CaptureStderr();
        started.code = RunProgram(views);
        started.err = GetCapturedStderr();
        GetCapturedStdout();
        if (fs::exists(dumpFile)) {
            std::ifstream in(dumpFile);
            started.dump = nlohmann::json::parse(in, nullptr, false);
            fs::remove(dumpFile);
        }
        return started;
    }

    std::string Stored(const std::string& key) {
        auto store = engine::SqlitePreferencesStore::Open(file);
        auto text = store ? store->GetString(key) : std::nullopt;
        return text.value_or("");
    }

    bool Logged(const Started& started, std::string_view fragment) {
        for (const auto& line : started.dump->at("log")) {
            if (line.at("text").get<std::string>().find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::test::TempFolder folder;
    fs::path file = folder.Path() / "preferences.sqlite3";
};

// The first line of the message names the file and says what to do; the player's record stays.
TEST_F(StoreStartTest, AReadOnlyStoreOrFolderStopsTheStartWithAMessageSayingWhatToDo) {
    engine::test::MakeStore(file, kRecord);
    for (const fs::path& readOnlyPath : {file, folder.Path()}) {
        SCOPED_TRACE(readOnlyPath.string());
        engine::test::ReadOnlyPath readOnly(readOnlyPath);
        if (!readOnly.Holds()) {
            GTEST_SKIP() << "run as root where the file system's immutable flag cannot be set: a read-only "
                            "file or folder is still writable here";
        }
        const Started started = Start();
        readOnly.Release();

        EXPECT_EQ(started.code, 2);
        EXPECT_NE(started.err.find("tidytrio: the progress store " + file.string() + " cannot be written"),
                  std::string::npos)
            << started.err;
        EXPECT_NE(started.err.find("make both writable for this user"), std::string::npos) << started.err;
        EXPECT_NE(started.err.find("--store DIR"), std::string::npos) << started.err;
        EXPECT_EQ(Stored("LocalData"), kRecord);
    }
}

TEST_F(StoreStartTest, AStoreLockedByAnotherProgramStopsTheStartWithAMessageSayingWhatToDo) {
    engine::test::MakeStore(file, kRecord);
    std::optional<engine::test::HeldWriteLock> lock(std::in_place, file);
    const Started started = Start();
    lock.reset();

    EXPECT_EQ(started.code, 2);
    EXPECT_NE(
        started.err.find("tidytrio: the progress store " + file.string() + " is locked by another program"),
        std::string::npos)
        << started.err;
    EXPECT_NE(started.err.find("close it and start again"), std::string::npos) << started.err;
    EXPECT_EQ(Stored("LocalData"), kRecord);
}

// One byte off the end of the file loses the key index's last entry: the record is there but cannot
// be found by its key. The start sets the file aside, says so, and the player's record is in the copy.
TEST_F(StoreStartTest, AStoreWhoseKeyIndexMissesTheRecordIsSetAsideNotPlayedAsANewPlayer) {
    engine::test::MakeStore(file, kRecord);
    fs::resize_file(file, fs::file_size(file) - 1);

    const Started started = Start();

    ASSERT_EQ(started.code, 0) << started.err;
    ASSERT_TRUE(started.dump && !started.dump->is_discarded());
    EXPECT_TRUE(Logged(started, "row 1 missing from index")) << "the damage is not named";
    EXPECT_TRUE(Logged(started, "starts on a fresh store"));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(engine::test::ReadBytes(kept[0]).find(kRecord), std::string::npos)
        << "the record is not in the copy";
    EXPECT_EQ(
        engine::test::QuerySql(file, "SELECT count(*) FROM preferences NOT INDEXED WHERE key = 'LocalData'"),
        "1");
}

struct RecordText {
    const char* name;
    std::string text;         // the stored record
    int completeLevelsCount;  // after the start: the record loaded (12) or started afresh (0)
    std::string playerName;   // after the start
    const char* logged;       // a line of the log says it

    friend void PrintTo(const RecordText& record, std::ostream* out) { *out << record.name; }
};

class StoredRecordTextTest : public StoreStartTest, public ::testing::WithParamInterface<RecordText> {};

// The record is kept aside as it was, and the log and the dump stay UTF-8 whatever the record holds.
TEST_P(StoredRecordTextTest, LoadsWithItsTextsMendedAndTheDumpStaysReadable) {
    engine::test::MakeStore(file, GetParam().text);

    const Started started = Start();

    ASSERT_EQ(started.code, 0) << started.err.substr(0, 2000);
    ASSERT_TRUE(started.dump && !started.dump->is_discarded()) << "the dump is not UTF-8 JSON";
    const nlohmann::json& record = started.dump->at("record");
    EXPECT_EQ(record.at("completeLevelsCount"), GetParam().completeLevelsCount);
    EXPECT_EQ(record.at("playerName"), GetParam().playerName);
    EXPECT_TRUE(Logged(started, GetParam().logged)) << "no line says: " << GetParam().logged;
    EXPECT_EQ(Stored("LocalData.kept.1"), GetParam().text) << "the record is not kept aside unchanged";
    EXPECT_LT(Stored("LocalData").size(), 20000u) << "every save rewrites the long text";
}

std::string WithName(const std::string& name) {
    return R"({"dataVersion":1.0,"completeLevelsCount":12,"playerName":")" + name + "\"}";
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecordTextTest,
    ::testing::Values(
        // The loader marks the bad byte; the name the tourney shows keeps only what can be drawn.
        RecordText{"NotUtf8InAName", WithName("Ana\xFF"), 12, "Ana", "bytes that are not UTF-8"},
        RecordText{"NotUtf8OutsideAText", "\xFF" + WithName("Ana"), 0, "",
                   "cannot be read (parse error at byte 2: syntax error while parsing value - invalid BOM; "
                   "must be 0xEF 0xBB "
                   "0xBF if given; last read: '\xEF\xBF\xBD')"},
        // Cut to the stored text's limit as it loads, then to the 16 characters of a shown name.
        RecordText{"TenMegabyteName", WithName(std::string(10 << 20, 'n')), 12, std::string(16, 'n'),
                   "playerName has 10485760 characters, more than its limit of 32"},
        // A name of two-byte letters is cut between letters, never inside one.
        RecordText{"LongNameOfTwoByteLetters", WithName([] {
                       std::string name;
                       for (int i = 0; i < 40; ++i) {
                           name += "\xC3\xA9";
                       }
                       return name;
                   }()),
                   12,
                   [] {
                       std::string name;
                       for (int i = 0; i < 16; ++i) {
                           name += "\xC3\xA9";
                       }
                       return name;
                   }(),
                   "playerName has 40 characters, more than its limit of 32"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace app::testing
