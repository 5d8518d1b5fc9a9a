#include "game/GameTestFixture.h"

#include "game/frame/StoredDataJson.h"

namespace game::testing {

class SaveAndLoadTest : public GameTest {
protected:
    std::string Saved() { return store.GetString("LocalData").value_or(""); }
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
    runtime.clock.AdvanceSeconds(86400 * 30);
    Start();
    auto& feature = Hub<SaveAndLoadDataFeature>();
    EXPECT_TRUE(feature.dataLoaded);
    EXPECT_EQ(feature.data.installTime.ToIsoString(), "2025-01-02T03:04:05.0000000");
    EXPECT_EQ(feature.data.prevBundleVersion, "1.0.0");
    EXPECT_EQ(Levels().sessionsCount, 5);
}

TEST_F(SaveAndLoadTest, TheVersionGateAcceptsEqualAndDropsOlderRecords) {
    for (const auto& [lastValid, accepted] : {std::pair{2.0f, true}, std::pair{2.1f, false}}) {
        StoreRecord(R"({"dataVersion":2.0,"completeLevelsCount":3})");
        Start(1, [lastValid = lastValid](GameData& d) { d.store.lastValidDataVersion = lastValid; });
        EXPECT_EQ(Hub<SaveAndLoadDataFeature>().dataLoaded, accepted) << lastValid;
        EXPECT_EQ(Levels().completeLevelsCount, accepted ? 3 : 0) << lastValid;
    }
}

TEST_F(SaveAndLoadTest, GoingToTheBackgroundSavesComingBackDoesNot) {
    Start();
    runtime.OnApplicationPause.Raise(false);
    EXPECT_FALSE(store.HasKey("LocalData"));
    runtime.OnApplicationPause.Raise(true);
    ASSERT_TRUE(store.HasKey("LocalData"));
    std::string error;
    auto saved = StoredDataJson::Parse(Saved(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->sessionsCount, 1);
    EXPECT_FLOAT_EQ(saved->dataVersion, Hub<SaveAndLoadDataFeature>().dataVersion);
}

TEST_F(SaveAndLoadTest, SavingTwiceInARowWritesTheSameText) {
    Start();
    Settle(1.0f);
    runtime.OnApplicationQuit.Raise();
    const std::string first = Saved();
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
    EXPECT_NE(Saved().find("\"completeLevelsCount\":3"), std::string::npos)
        << "the stored record is untouched";
}

TEST_F(SaveAndLoadTest, AnUnreadableRecordIsKeptAsideBeforeDefaultsCanOverwriteIt) {
    const std::string broken = R"({"dataVersion":1.0,"completeLevelsCount":30,"coins":"lots"})";
    StoreRecord(broken);
    engine::LogCapture log;
    Start();
    EXPECT_FALSE(Hub<SaveAndLoadDataFeature>().dataLoaded);
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "coins must be an integer"));
    runtime.OnApplicationQuit.Raise();
    EXPECT_EQ(store.GetString("LocalData.unreadable").value_or(""), broken);
    EXPECT_NE(Saved(), broken);
}

TEST_F(SaveAndLoadTest, AnUnfinishedLevelSurvivesARestartWithItsTray) {
    Start();
    Settle();
    ASSERT_NE(TapGroup(1), nullptr);
    ASSERT_NE(TapGroup(1), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    session->StepSeconds(1.0f);
    const auto pairs = *Levels().itemPairsToGenerate;
    session->Relaunch();
    session->Step();
    EXPECT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(*Levels().itemPairsToGenerate, pairs);
    EXPECT_EQ(TrayGroups(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Items().items.size(), 6u) << "the matched group is not made again";
    EXPECT_EQ(Items().MatchedItemsCount(), 3);
    EXPECT_EQ(Levels().sessionsCount, 2);
}

}  // namespace game::testing
