#include "game/GameTestFixture.h"

#include "game/wallet/LivesFeature.h"

namespace game::testing {

using items::EnumItemState;

// A saved level from another build: entries naming models this game lacks, groups with no copies
// left, tray ids no entry fills. What can be built comes back; nothing else costs the player anything.
struct SavedLevelCase {
    const char* name;
    const char* record;
    bool continued;
    std::vector<ItemPairLocalData> pairs;  // after the rebuild (continued only)
    std::vector<int> tray;                 // the saved tray after the rebuild, equal to the tray
    friend void PrintTo(const SavedLevelCase& c, std::ostream* os) { *os << c.name; }
};

class ContinuedLevelTest : public GameTest, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(ContinuedLevelTest, KeepsWhatCanBeBuiltAndCostsNoLife) {
    const auto& c = GetParam();
    StoreRecord(c.record);
    Build();
    int livesPaid = 0;
    auto watch = Hub<wallet::LivesFeature>().OnPayLife.Subscribe([&] { ++livesPaid; });
    session->Step();
    EXPECT_EQ(livesPaid, 0);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    ASSERT_EQ(Levels().isLevelContinued, c.continued);
    EXPECT_EQ(*Levels().itemsGroupsIdsAtPlaces, c.tray);
    EXPECT_EQ(TrayGroups(), c.tray) << "the saved tray lists what the tray holds";
    auto& record = Hub<SaveAndLoadDataFeature>().data;
    EXPECT_EQ(*record.itemsGroupsIdsAtPlaces, c.tray);
    if (c.continued) {
        EXPECT_EQ(*Levels().itemPairsToGenerate, c.pairs);
        EXPECT_EQ(*record.itemPairsToGenerate, c.pairs);
    } else {
        // A fresh first level: three groups of three, saved with models of this game.
        EXPECT_EQ(Items().items.size(), 9u);
        ASSERT_EQ(Levels().itemPairsToGenerate->size(), 3u);
        for (const auto& pair : *Levels().itemPairsToGenerate) {
            EXPECT_GE(pair.modelId, 0);
            EXPECT_LT(pair.modelId, static_cast<int>(Levels().settings.models.size()));
        }
    }
    int inTray = 0;
    for (auto* item : Items().items) {
        inTray += item->state == EnumItemState::Placed;
    }
    EXPECT_EQ(inTray, static_cast<int>(c.tray.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Board, ContinuedLevelTest,
    ::testing::Values(
        // Six phantom tray ids read as a full tray: today's start would take a life for them.
        SavedLevelCase{"NothingUsableAndAFullTray",
                       R"({"dataVersion":1.0,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":-1},
                           {"copies":3,"groupId":1,"modelId":999},{"copies":0,"groupId":2,"modelId":1}],
                           "itemsGroupsIdsAtPlaces":[0,1,0,1,2,2]})",
                       false,
                       {},
                       {}},
        SavedLevelCase{"NothingUsable",
                       R"({"dataVersion":1.0,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":999},
                           {"copies":-3,"groupId":1,"modelId":1}],"itemsGroupsIdsAtPlaces":[0]})",
                       false,
                       {},
                       {}},
        // Groups 0 (no model), 1 (no copies) and 5 (no entry) leave the tray; 2 and 3 come back.
        SavedLevelCase{"SomeUsable",
                       R"({"dataVersion":1.0,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":999},
                           {"copies":0,"groupId":1,"modelId":1},{"copies":6,"groupId":2,"modelId":2},
                           {"copies":3,"groupId":3,"modelId":0}],"itemsGroupsIdsAtPlaces":[0,2,5,3,2,1]})",
                       true,
                       {{2, 2, 6}, {0, 3, 3}},
                       {2, 2, 3}}),
    [](const auto& test) { return std::string(test.param.name); });

using SavedLevelTest = GameTest;

TEST_F(SavedLevelTest, ContinuingASavedLevelThatCannotBeBuiltStartsAFreshOneWithoutALife) {
    Start();
    Settle(0.5f);
    int livesPaid = 0;
    auto watch = Hub<wallet::LivesFeature>().OnPayLife.Subscribe([&] { ++livesPaid; });
    ASSERT_TRUE(Levels().CanRebuildSavedLevel());
    // Continuing after the time-is-up offer, with a description no rebuild can use.
    *Levels().itemPairsToGenerate = {{999, 0, 3}, {1, 1, 0}};
    EXPECT_FALSE(Levels().CanRebuildSavedLevel());
    Levels().ContinueClassic();
    EXPECT_EQ(livesPaid, 0);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_EQ(Items().items.size(), 9u);
    EXPECT_TRUE(Levels().CanRebuildSavedLevel()) << "the fresh level is saved";
}

}  // namespace game::testing
