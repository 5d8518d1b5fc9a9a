// A stored record that loads with any value mended (by the loader or by the subsystem taking it in)
// is first kept aside as it was stored, under LocalData.kept.N of the real SQLite store, and one bad
// value defaults that field alone: the rest of the progress loads, dataVersion and
// completeLevelsCount included.
#include "engine/store/SqlitePreferencesStore.h"
#include "game/clock/TimerFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/wallet/WalletTestFixture.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Mend {
    const char* name;
    // The stored text made from the good one.
    std::function<std::string(Json)> damage;
    const char* logged;  // a warning naming the field
    // What the loaded game holds for the mended field (every other field is checked by the test).
    std::function<void(class MendedRecordKeptTest&)> check;
    friend void PrintTo(const Mend& m, std::ostream* os) { *os << m.name; }
};

class MendedRecordKeptTest : public WalletTest, public ::testing::WithParamInterface<Mend> {
public:
    using WalletTest::Coins;
    using WalletTest::Levels;
    using WalletTest::Lives;
    hints::HintsFeature& Hints() { return Hub<hints::HintsFeature>(); }
    clock::TimerFeature& Timer() { return Hub<clock::TimerFeature>(); }

protected:
    void SetUp() override {
        WalletTest::SetUp();
        folder = fs::path(::testing::TempDir()) / fmt::format("mended_record_{}", ::getpid());
        fs::remove_all(folder);
        Reopen();
    }
    void TearDown() override {
        session.reset();
        sqlite.reset();
        fs::remove_all(folder);
        WalletTest::TearDown();
    }
    // The store file closed and opened again, as the next start of the program finds it.
    void Reopen() {
        session.reset();
        sqlite.reset();
        sqlite = engine::SqlitePreferencesStore::Open(folder / "preferences.sqlite3");
        ASSERT_NE(sqlite, nullptr);
        runtime.store = sqlite.get();
    }
    // A returning player twelve levels on, left in a level: the record the game itself saved.
    Json GoodRecord() {
        sqlite->SetString("LocalData", fmt::format(
                                           R"({{"dataVersion":1.0,"sessionsCount":5,"completeLevelsCount":12,
                "coins":500,"hints":2,"lives":{{"lastUseTicks":{},"livesCount":3}}}})",
                                           NowTicks()));
        StartInLobby();
        PressPlay();
        Settle(1.0f);
        runtime.OnApplicationQuit.Raise();
        Json good = Json::parse(sqlite->GetString("LocalData").value_or("{}"));
        EXPECT_FALSE(good["itemPairsToGenerate"].empty()) << "the level is left unfinished";
        Reopen();
        sqlite->DeleteKey("LocalData");
        return good;
    }
    std::string Kept(int n) { return sqlite->GetString(fmt::format("LocalData.kept.{}", n)).value_or(""); }

    fs::path folder;
    std::unique_ptr<engine::SqlitePreferencesStore> sqlite;
};

TEST_P(MendedRecordKeptTest, KeepsTheStoredTextAsideAndDefaultsTheFieldAlone) {
    const Mend& c = GetParam();
    const Json good = GoodRecord();
    const std::string stored = c.damage(good);
    ASSERT_NE(stored, good.dump());
    sqlite->SetString("LocalData", stored);
    engine::LogCapture log;
    StartInLobby();
    EXPECT_TRUE(Hub<SaveAndLoadDataFeature>().dataLoaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.logged;
    c.check(*this);
    // The rest of the progress loaded.
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Lobby);
    EXPECT_EQ(Levels().sessionsCount, good["sessionsCount"].get<int>() + 1);
    if (std::string(c.name).rfind("CompleteLevels", 0) != 0) {
        EXPECT_EQ(Levels().completeLevelsCount, 12);
    }
    if (std::string(c.name).rfind("Coins", 0) != 0) {
        EXPECT_EQ(Coins().coins, 500);
    }
    EXPECT_EQ(Kept(1), stored) << "kept aside as it was stored";
    EXPECT_EQ(Kept(2), "");

    // Saved anew, and the copy stays: the next start finds both, and keeps nothing more.
    runtime.OnApplicationQuit.Raise();
    Reopen();
    EXPECT_NE(sqlite->GetString("LocalData").value_or(""), stored);
    EXPECT_EQ(Kept(1), stored);
    StartInLobby();
    EXPECT_EQ(Kept(2), "") << "the mended record saved again is a good one";
}

std::string Dump(const Json& j) {
    return j.dump();
}
std::function<std::string(Json)> Set(const char* pointer, Json value) {
    return [pointer, value](Json j) {
        j[Json::json_pointer(pointer)] = value;
        return Dump(j);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Record, MendedRecordKeptTest,
    ::testing::Values(
        Mend{"CoinsNegative", Set("/coins", -5), "-5 coins",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Coins().coins, 0); }},
        Mend{"HintsNegative", Set("/hints", -1), "-1 hints",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Hints().hintsCount, 0); }},
        Mend{"HintsUsedNegative", Set("/hintsUsedAtLevel", -2), "-2 hintsUsedAtLevel",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Hints().hintsUsedAtLevel, 0); }},
        Mend{"LivesNegative", Set("/lives/livesCount", -3), "-3 lives",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Lives().livesCount, 0); }},
        Mend{"LastLifeUseNegative", Set("/lives/lastUseTicks", -5), "last life use -5",
             [](MendedRecordKeptTest& loaded) {
                 EXPECT_EQ(loaded.Lives().livesCount, loaded.Lives().settings.maxLives);
             }},
        Mend{"TimerNegative", Set("/timerSeconds", -7), "-7 s left",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Timer().timerSecondsLeft, 0); }},
        Mend{"BoughtTimeNegative", Set("/additionalTimeBoughtTimes", -1), "-1 bought continuations",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Timer().additionalTimeBoughtTimes, 0); }},
        Mend{"AdCountNegative", Set("/adWatchedTimes", -1), "adWatchedTimes is -1",
             [](MendedRecordKeptTest&) {}},
        // The saved level loses the entry this build cannot use, and keeps the rest.
        Mend{
            "SavedGroupOfNoModel", Set("/itemPairsToGenerate/0/modelId", 99999), "names model 99999",
            [](MendedRecordKeptTest& loaded) { EXPECT_FALSE(loaded.Levels().itemPairsToGenerate->empty()); }},
        Mend{
            "SavedGroupWithNoCopies", Set("/itemPairsToGenerate/0/copies", 0), "with 0 copies",
            [](MendedRecordKeptTest& loaded) { EXPECT_FALSE(loaded.Levels().itemPairsToGenerate->empty()); }},
        Mend{"SavedTrayOfNoGroup", Set("/itemsGroupsIdsAtPlaces", Json::array({77})), "lists group 77",
             [](MendedRecordKeptTest& loaded) {
                 EXPECT_TRUE(loaded.Levels().itemsGroupsIdsAtPlaces->empty());
             }},
        Mend{"KeyGivenTwice", [](Json j) { return "{\"coins\":1," + Dump(j).substr(1); },
             "coins is given twice",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Coins().coins, 500); }},
        Mend{"CoinsNestedDeep",
             [](Json j) {
                 j["coins"] = "DEEP";
                 std::string text = Dump(j);
                 return text.replace(text.find("\"DEEP\""), 6, std::string(100, '[') + std::string(100, ']'));
             },
             "coins must be an integer",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Coins().coins, 0); }},
        // The version and the level count hold the rest of the record: a bad one defaults alone.
        Mend{"VersionAsText", Set("/dataVersion", "1.0"), "dataVersion must be a number",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Hints().hintsCount, 2); }},
        Mend{"VersionNull", Set("/dataVersion", nullptr), "read as the oldest version accepted",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Lives().livesCount, 3); }},
        Mend{"CompleteLevelsAsText", Set("/completeLevelsCount", "12"),
             "completeLevelsCount must be an integer",
             [](MendedRecordKeptTest& loaded) {
                 EXPECT_EQ(loaded.Levels().completeLevelsCount, 1) << "past the tutorial";
                 EXPECT_FALSE(loaded.Levels().itemPairsToGenerate->empty()) << "the unfinished level stays";
             }},
        Mend{"CompleteLevelsNegative", Set("/completeLevelsCount", -4), "completeLevelsCount is -4",
             [](MendedRecordKeptTest& loaded) { EXPECT_EQ(loaded.Levels().completeLevelsCount, 1); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MendedRecordKeptTest, AGoodRecordIsNotKeptAside) {
    const Json good = GoodRecord();
    sqlite->SetString("LocalData", good.dump());
    engine::LogCapture log;
    StartInLobby();
    EXPECT_EQ(Kept(1), "");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "SaveAndLoadData"));
}

}  // namespace
}  // namespace game::testing
