/*
 * Starts the game on a store held in memory and checks what a start reads from it, what pause and
 * quit write back, and how old, damaged or unreachable records are treated. A test puts text in
 * with StoreRecord, starts the game, then compares the live hubs with the text under LocalData.
 * The store outlives each start within a test, so the numbered copies of refused records add up
 * and the order of starts matters.
 */
#include "game/GameTestFixture.h"

#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

#include <functional>

namespace game::testing {

class SaveAndLoadTest : public GameTest {
protected:
    std::string Saved() { return store.GetString("LocalData").value_or(""); }
    // Numbered copies start at 1. A missing key reads as empty text, so comparing with "" asks
    // that no copy was made.
    std::string Kept(int n) { return store.GetString(fmt::format("LocalData.kept.{}", n)).value_or(""); }
    // A failed parse is reported without ending the test, and the default record returned then
    // lets the caller's own checks still run.
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(Saved(), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }
};

TEST_F(SaveAndLoadTest, AFirstStartSetsTheInstallTimeAndTheVersions) {
    Start();
    auto& feature = Hub<SaveAndLoadDataFeature>();
    EXPECT_FALSE(feature.dataLoaded);
    EXPECT_EQ(feature.data.installTime, runtime.clock.LocalNow());
    EXPECT_EQ(feature.data.currentBundleVersion, "1.2.3");
    EXPECT_EQ(feature.data.prevBundleVersion, "");
    EXPECT_EQ(Levels().sessionsCount, 1);
}

TEST_F(SaveAndLoadTest, ALaterStartKeepsTheStoredInstallTimeAndCountsTheSession) {
    StoreRecord(R"({"dataVersion":1.0,"currentBundleVersion":"1.0.0","sessionsCount":4,
                    "installTime":"2025-01-02T03:04:05.0000000"})");
    // Thirty days pass before the start, so an install time taken from the clock could not pass
    // for the stored one.
    runtime.clock.AdvanceSeconds(86400 * 30);
    Start();
    auto& feature = Hub<SaveAndLoadDataFeature>();
    EXPECT_TRUE(feature.dataLoaded);
    EXPECT_EQ(feature.data.installTime.ToIsoString(), "2025-01-02T03:04:05.0000000");
    // The version stored as current becomes the previous one.
    EXPECT_EQ(feature.data.prevBundleVersion, "1.0.0");
    EXPECT_EQ(Levels().sessionsCount, 5);
}

TEST_F(SaveAndLoadTest, TheVersionGateAcceptsEqualAndDropsOlderRecordsKeepingThemAside) {
    const std::string record = R"({"dataVersion":2.0,"completeLevelsCount":3,"sessionsCount":4})";
    // The record is at 2.0: a gate of 2.0 lets it in, a gate of 2.1 drops it. The accepted case
    // runs first, while slot 1 is still empty; the dropped one then fills it.
    for (const auto& [lastValid, accepted] : {std::pair{2.0f, true}, std::pair{2.1f, false}}) {
        StoreRecord(record);
        // The capture is spelled out because before C++20 a lambda cannot capture a structured
        // binding by its bare name.
        Start(1, [lastValid = lastValid](GameData& d) {
            d.store.dataVersion = 2.1f;
            d.store.lastValidDataVersion = lastValid;
        });
        EXPECT_EQ(Hub<SaveAndLoadDataFeature>().dataLoaded, accepted) << lastValid;
        EXPECT_EQ(Levels().completeLevelsCount, accepted ? 3 : 0) << lastValid;
        EXPECT_EQ(Kept(1), accepted ? "" : record) << lastValid;
    }
    // A record without a version is older than any.
    StoreRecord(R"({"completeLevelsCount":5})");
    Start();
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    // Slot 1 holds the record dropped in the loop, so this one goes to slot 2.
    EXPECT_EQ(Kept(2), R"({"completeLevelsCount":5})");
}

TEST_F(SaveAndLoadTest, GoingToTheBackgroundSavesComingBackDoesNot) {
    Start();
    // A change no hub reported, so only a save of the whole record can write it.
    Levels().sessionsCount = 9;
    runtime.OnApplicationPause.Raise(false);
    // Still 1: coming back has not written the 9 that is only in memory.
    EXPECT_EQ(SavedRecord().sessionsCount, 1);
    runtime.OnApplicationPause.Raise(true);
    EXPECT_EQ(SavedRecord().sessionsCount, 9);
    EXPECT_FLOAT_EQ(SavedRecord().dataVersion, Hub<SaveAndLoadDataFeature>().dataVersion);
}

TEST_F(SaveAndLoadTest, SavingTwiceInARowWritesTheSameText) {
    Start();
    Settle(1.0f);
    runtime.OnApplicationQuit.Raise();
    const std::string first = Saved();
    // No step runs between the two saves, so a difference could only come from saving itself.
    runtime.OnApplicationQuit.Raise();
    EXPECT_EQ(Saved(), first);
}

TEST_F(SaveAndLoadTest, SwitchedOffLoadingAndSavingDoNothing) {
    StoreRecord(R"({"dataVersion":1.0,"completeLevelsCount":3})");
    Start(1, [](GameData& d) {
        d.store.loadingEnabled = false;
        d.store.savingEnabled = false;
    });
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    runtime.OnApplicationQuit.Raise();
    // Play holds 0 completed levels here, so a save on quitting would have replaced the 3.
    EXPECT_NE(Saved().find("\"completeLevelsCount\":3"), std::string::npos)
        << "the stored record is untouched";
}

TEST_F(SaveAndLoadTest, EveryUnreadableRecordIsKeptUnderAKeyOfItsOwn) {
    // A copy an earlier build kept stays where it is.
    store.SetString("LocalData.unreadable", "earlier copy");
    const std::string first = R"({"dataVersion":1.0,"completeLevelsCount":30,"coins":)";
    const std::string second = R"({"dataVersion":1.0,"completeLevelsCount":2)";
    // Three bad starts fill two slots: the first text takes slot 1, the second slot 2, and the
    // repeat finds its text already kept.
    for (const std::string& broken : {first, second, second}) {
        StoreRecord(broken);
        engine::LogCapture log;
        Start();
        EXPECT_FALSE(Hub<SaveAndLoadDataFeature>().dataLoaded);
        EXPECT_EQ(Levels().completeLevelsCount, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
        runtime.OnApplicationQuit.Raise();
        // Once a copy is aside, saving stays on and quitting replaces the broken text. That is why
        // each round stores its text again.
        EXPECT_NE(Saved(), broken);
    }
    EXPECT_EQ(Kept(1), first) << "the copy with the real progress survives a second bad start";
    EXPECT_EQ(Kept(2), second);
    EXPECT_EQ(Kept(3), "") << "the same text is kept once";
    EXPECT_EQ(store.GetString("LocalData.unreadable").value_or(""), "earlier copy");
}

TEST_F(SaveAndLoadTest, OneBadFieldTakesItsDefaultTheRestLoadsAndTheTextIsKept) {
    const std::string record =
        R"({"dataVersion":1.0,"completeLevelsCount":30,"coins":"lots","hints":4.0,"sessionsCount":7})";
    StoreRecord(record);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(Hub<SaveAndLoadDataFeature>().dataLoaded);
    EXPECT_EQ(Levels().completeLevelsCount, 30);
    EXPECT_EQ(Levels().sessionsCount, 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "coins must be an integer; it takes its default"));
    // The record loads, yet its full text is kept as well, because the next save writes 0 over the
    // unreadable coins.
    EXPECT_EQ(Kept(1), record);
    runtime.OnApplicationQuit.Raise();
    const StoredData saved = SavedRecord();
    EXPECT_EQ(saved.completeLevelsCount, 30);
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.hints, 4);
}

// A store that fails when the record is read must never see defaults written over the record.
struct StoreFault {
    const char* name;
    const char* record;
    // Called with true to switch the fault on and with false to lift it.
    std::function<void(engine::MemoryPreferencesStore&, bool)> fail;
    const char* logged;
};

class SaveAndLoadStoreFaultTest : public SaveAndLoadTest, public ::testing::WithParamInterface<StoreFault> {};

TEST_P(SaveAndLoadStoreFaultTest, KeepsSavingOffForTheSession) {
    const StoreFault& c = GetParam();
    StoreRecord(c.record);
    engine::LogCapture log;
    // The fault covers only Build, where the record is read, and is lifted before the first step.
    // Later writes would therefore succeed, and only savingEnabled being off protects the record.
    // Start is not used here because the fault must be lifted between building and stepping.
    c.fail(store, true);
    Build();
    c.fail(store, false);
    session->Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing is saved this session"));
    EXPECT_FALSE(Hub<SaveAndLoadDataFeature>().savingEnabled);
    // Running on, pausing and quitting each give the game a chance to save.
    Settle(2.0f);
    runtime.OnApplicationPause.Raise(true);
    runtime.OnApplicationQuit.Raise();
    EXPECT_EQ(Saved(), c.record);
}

// The first record is sound and only reading it fails. The second is cut short, so it has to be
// kept aside, and that write fails.
INSTANTIATE_TEST_SUITE_P(
    Store, SaveAndLoadStoreFaultTest,
    ::testing::Values(StoreFault{"ReadFails", R"({"dataVersion":1.0,"completeLevelsCount":30})",
                                 [](engine::MemoryPreferencesStore& s, bool on) { s.SetReadsFail(on); },
                                 "the stored record could not be read"},
                      StoreFault{"KeepingAsideFails",
                                 R"({"dataVersion":1.0,"completeLevelsCount":30,"coins":)",
                                 [](engine::MemoryPreferencesStore& s, bool on) { s.SetWritesFail(on); },
                                 "the stored record could not be kept aside"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SaveAndLoadTest, AnUnfinishedLevelSurvivesARestartWithItsTray) {
    Start();
    Settle();
    ASSERT_NE(TapGroup(1), nullptr);
    ASSERT_NE(TapGroup(1), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    session->StepSeconds(1.0f);
    // A copy, not a reference, so that the list from before the relaunch can be compared with the
    // one loaded after it.
    const auto pairs = *Levels().itemPairsToGenerate;
    session->Relaunch();
    session->Step();
    EXPECT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(*Levels().itemPairsToGenerate, pairs);
    // Two items of group 1 were tapped, then three of group 0. The three matched and left the
    // tray, so only the pair is restored.
    EXPECT_EQ(TrayGroups(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Items().items.size(), 6u) << "the matched group is not made again";
    EXPECT_EQ(Items().MatchedItemsCount(), 3);
    EXPECT_EQ(Levels().sessionsCount, 2);
}

}  // namespace game::testing
