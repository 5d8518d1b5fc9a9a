#include "game/GameTestFixture.h"

#include "engine/core/RandomStreams.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemModelRefs.h"
#include "game/board/LevelsGenerationLogic.h"
#include "game/lobby/TutorialFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <algorithm>
#include <map>
#include <set>

namespace game::testing {

using items::EnumItemState;
using levels::LevelsGenerationLogic;

struct LevelIndexCase {
    int n, start, cycled, levelId, loopId;
};

TEST(LevelIndexTest, StartLevelsOnceThenTheCycledOnesInTurn) {
    const LevelIndexCase cases[] = {
        {0, 3, 4, 0, 0}, {2, 3, 4, 2, 0}, {3, 3, 4, 3, 0},  {6, 3, 4, 6, 0},
        {7, 3, 4, 3, 1}, {9, 3, 4, 5, 1}, {11, 3, 4, 3, 2}, {5, 0, 2, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelsGenerationLogic::LevelIdFor(c.n, c.start, c.cycled), c.levelId) << "n=" << c.n;
        EXPECT_EQ(LevelsGenerationLogic::LevelLoopIdFor(c.n, c.start, c.cycled), c.loopId) << "n=" << c.n;
    }
}

using GenerationTest = GameTest;

TEST_F(GenerationTest, AFreshLevelIsMadeOfGroupsOfIdenticalCopiesWithItsOwnModels) {
    StoreRecord(R"({"dataVersion":1.0,"completeLevelsCount":2})");
    Start();
    // The third start level: two groups of six and two of three, from Toy and Hat.
    ASSERT_EQ(Items().items.size(), 18u);
    EXPECT_EQ(Levels().generatedItemsCount, 18);
    std::map<int, std::set<std::string>> modelsOfGroup;
    std::map<int, int> copies;
    for (size_t i = 0; i < Items().items.size(); ++i) {
        auto* item = Items().items[i];
        EXPECT_EQ(item->itemId, static_cast<int>(i));
        EXPECT_EQ(item->gameObject().Name(), "Item" + std::to_string(i));
        modelsOfGroup[item->groupId].insert(item->model->gameObject().Name());
        ++copies[item->groupId];
        const auto tag = item->model->tag;
        EXPECT_TRUE(tag == items::EnumItemTag::Toy || tag == items::EnumItemTag::Hat);
    }
    EXPECT_EQ(copies, (std::map<int, int>{{0, 6}, {1, 6}, {2, 3}, {3, 3}}));
    std::set<std::string> used;
    for (auto& [group, names] : modelsOfGroup) {
        EXPECT_EQ(names.size(), 1u) << "group " << group;
        used.insert(*names.begin());
    }
    EXPECT_EQ(used.size(), 4u) << "no model serves two groups";
    // The saved description lists every group with its model.
    ASSERT_EQ(Levels().itemPairsToGenerate->size(), 4u);
    for (const auto& pair : *Levels().itemPairsToGenerate) {
        EXPECT_EQ(Levels().settings.models[static_cast<size_t>(pair.modelId)]->name,
                  *modelsOfGroup[pair.groupId].begin());
        EXPECT_EQ(pair.copies, copies[pair.groupId]);
    }
}

TEST_F(GenerationTest, OfTwoCandidatesOfOneThemeTheFirstIsTakenFirst) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Start(seed, [](GameData& d) {
            // Only two models of one theme, and a level of one group.
            items::ItemModelList two;
            for (const auto& m : d.levels.models) {
                if (m->tag == items::EnumItemTag::Toy && two.size() < 2) {
                    two.push_back(m);
                }
            }
            d.levels.models = two;
            d.levels.startLevels = {levels::LevelSettings{{1.0f}, {{3, 1}}, {items::EnumItemTag::Toy}}};
        });
        ASSERT_EQ(Items().items.size(), 3u);
        EXPECT_EQ(Levels().itemPairsToGenerate->front().modelId, 0) << "seed " << seed;
    }
}

TEST_F(GenerationTest, SameSeedSameBoardAndSameHeap) {
    auto board = [this](uint64_t seed) {
        store.DeleteKey("LocalData");  // each board on a first start: the game saves at a level start
        Start(seed);
        Settle(2.0f);
        std::vector<float> state;
        for (auto* item : Items().items) {
            const glm::vec3 p = item->transform().Position();
            state.insert(state.end(), {static_cast<float>(item->groupId), p.x, p.y, p.z});
        }
        return state;
    };
    const auto first = board(7);
    EXPECT_EQ(board(7), first);
    EXPECT_NE(board(8), first);
}

TEST_F(GenerationTest, DrawsOfAnotherStreamLeaveTheBoardOfASeedAlone) {
    auto boards = [this](bool drawEffects) {
        store.DeleteKey("LocalData");  // each run on a first start: the game saves at a level start
        Build(5);
        engine::Subscription effects;
        if (drawEffects) {
            engine::RandomStreams& random = session->Runtime().random;
            random.Stream(engine::RandomStreams::kEffects).Unit();
            // Effects draw at every level start, right after the board is made, before the next one.
            effects = Levels().OnLevelStateSet.Subscribe([&random] {
                for (int i = 0; i < 25; ++i) {
                    random.Stream(engine::RandomStreams::kEffects).Range(0, 100);
                }
            });
        }
        session->Step();
        std::vector<float> layout;
        for (int level = 0; level < 2; ++level) {
            for (auto* item : Items().items) {
                const glm::vec3 p = item->transform().Position();
                layout.insert(layout.end(), {static_cast<float>(item->groupId),
                                             static_cast<float>(item->model->tag), p.x, p.y, p.z});
            }
            Levels().StartClassic();
            session->Step();
        }
        return layout;
    };
    const auto plain = boards(false);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(boards(true), plain);
}

TEST_F(GenerationTest, ATourneyBoardDropsItsFirstTripleWhenItsTripleCountIsAMultipleOfThree) {
    struct Case {
        int groups;
        size_t items;
        int counted;
    };
    for (const Case c : {Case{9, 24, 24}, Case{10, 30, 30}}) {
        Start(1, [&](GameData& d) {
            d.levels.startLevels[1] = levels::LevelSettings{
                {1.0f, 1.0f}, {{3, c.groups}}, {items::EnumItemTag::CartoonFood1, items::EnumItemTag::Toy}};
        });
        // The tourney counter already counts the tourney being started: the first uses level 1.
        Hub<tourney::TourneyFeature>().tourneysCountPlayed = 1;
        const auto classicLevel = *Levels().itemPairsToGenerate;
        Levels().StartTourney();
        EXPECT_EQ(Levels().levelId, 1);
        EXPECT_EQ(Items().items.size(), c.items) << c.groups << " groups";
        EXPECT_EQ(Levels().generatedItemsCount, c.counted);
        EXPECT_EQ(*Levels().itemPairsToGenerate, classicLevel)
            << "a tourney keeps the classic level's description";
    }
}

TEST_F(GenerationTest, AContinuedLevelPutsTheSavedTrayBackAndDropsTheRestIntoTheBox) {
    // Group 4 twice in the tray and no group of an earlier entry.
    StoreRecord(R"({"dataVersion":1.0,
        "itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0},{"copies":0,"groupId":1,"modelId":1},
                               {"copies":6,"groupId":4,"modelId":2}],
        "itemsGroupsIdsAtPlaces":[4,4]})");
    Start();
    ASSERT_TRUE(Levels().isLevelContinued);
    ASSERT_EQ(Items().items.size(), 9u);
    // Ids run on over the entries; the empty entry takes none.
    EXPECT_EQ(Items().items[3]->itemId, 3);
    EXPECT_EQ(Items().items[3]->groupId, 4);
    for (int i = 0; i < 9; ++i) {
        auto* item = Items().items[static_cast<size_t>(i)];
        const bool inTray = i == 3 || i == 4;
        EXPECT_EQ(item->state, inTray ? EnumItemState::Placed : EnumItemState::None) << "item " << i;
        if (inTray) {
            EXPECT_EQ(item->place, Levels().places[static_cast<size_t>(i - 3)]);
            EXPECT_EQ(item->place->item, item);
            EXPECT_TRUE(item->body->IsKinematic());
        }
    }
    EXPECT_EQ(*Levels().itemsGroupsIdsAtPlaces, (std::vector<int>{4, 4}));
    // The level counts the items it was made of, the matched ones before the rebuild too.
    EXPECT_EQ(Levels().generatedItemsCount, 9);
}

TEST_F(GenerationTest, ASavedGroupWithAModelThisGameLacksIsLeftOutAndLogged) {
    StoreRecord(R"({"dataVersion":1.0,
        "itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":-1},{"copies":3,"groupId":1,"modelId":999},
                               {"copies":3,"groupId":2,"modelId":1}]})");
    engine::LogCapture log;
    Start();
    ASSERT_EQ(Items().items.size(), 3u);
    EXPECT_EQ(Items().items[0]->groupId, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names model -1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names model 999"));
}

TEST_F(GenerationTest, ALevelWhoseThemesCannotSupplyItsGroupsIsRejectedAtStartUp) {
    auto data = TestData();
    data.levels.cycledLevels[2] =
        levels::LevelSettings{{1.0f, 0.0f}, {{3, 7}}, {items::EnumItemTag::Toy, items::EnumItemTag::Hat}};
    try {
        levels::CheckLevelsCanBeGenerated(data.levels, "levels.json");
        FAIL() << "the level was accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.Field(), "cycledLevels[2]");
        EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos);
    }
}

TEST_F(GenerationTest, TheDrawCannotSpinWhenNoRemainingModelHasAChance) {
    Start(1, [](GameData& d) {
        // Hat has no chance at all: only the Toy models can come up, and they run out.
        d.levels.startLevels[0] = levels::LevelSettings{
            {1.0f, 0.0f}, {{3, 40}}, {items::EnumItemTag::Toy, items::EnumItemTag::Hat}};
    });
    int toys = 0;
    for (const auto& m : TestData().levels.models) {
        toys += m->tag == items::EnumItemTag::Toy && !m->dontUse;
    }
    EXPECT_EQ(static_cast<int>(Items().items.size()), 3 * toys);
}

TEST_F(GenerationTest, ABigLevelFallsIntoTheBoxSettlesAndNothingFloats) {
    struct Board {
        uint64_t seed;
        int groupsOfSix;
        float seconds;
    };
    // The 300-item board of seed 2 keeps one item creeping without a support it can see: without the
    // hold on long creeping it stays awake for good.
    for (const Board& board : {Board{3, 20, 8.0f}, Board{2, 50, 10.0f}}) {
        store.DeleteKey("LocalData");  // each board on a first start: the game saves at a level start
        Start(board.seed, [&](GameData& d) {
            levels::LevelSettings big;
            for (int tag = 1; tag <= 14; ++tag) {
                big.itemTags.push_back(static_cast<items::EnumItemTag>(tag));
                big.chances.push_back(1.0f);
            }
            big.copiesCountList = {{6, board.groupsOfSix}};
            d.levels.startLevels[0] = big;
            // The spawn zone of the game's own levels.
            d.levels.spawnZoneHeight = 5.0f;
            d.levels.spawnZoneLength = 7.0f;
            d.levels.spawnZoneWidth = 4.8f;
        });
        ASSERT_EQ(static_cast<int>(Items().items.size()), 6 * board.groupsOfSix);
        Settle(board.seconds);
        EXPECT_EQ(session->Scene().Physics().World().AwakeCount(), 0)
            << "a settled heap of " << 6 * board.groupsOfSix << " sleeps";
        for (auto* item : Items().items) {
            const glm::vec3 p = item->transform().Position();
            EXPECT_LT(p.y, 2.5f) << "Item" << item->itemId << " floats";
            EXPECT_GT(p.y, -0.05f) << "Item" << item->itemId << " is under the floor";
            EXPECT_LT(std::abs(p.x), 3.1f);
            EXPECT_LT(std::abs(p.z), 4.1f);
        }
    }
}

TEST_F(GenerationTest, TheSavedDescriptionFollowsThePlayAndIsInTheRecordAtOnce) {
    Start();
    Settle();
    auto& record = Hub<SaveAndLoadDataFeature>().data;
    EXPECT_EQ(record.itemPairsToGenerate, Levels().itemPairsToGenerate) << "the very same list";
    ASSERT_NE(TapGroup(0), nullptr);
    EXPECT_EQ(*record.itemsGroupsIdsAtPlaces, (std::vector<int>{0}));
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(0), nullptr);
    session->StepFrames(2);
    EXPECT_TRUE(record.itemsGroupsIdsAtPlaces->empty());
    ASSERT_EQ(record.itemPairsToGenerate->size(), 2u);
    EXPECT_EQ(record.itemPairsToGenerate->front().groupId, 1);
}

TEST_F(GenerationTest, EveryGroupIsSpreadThroughABigHeap) {
    // 150 items, 25 groups of six; the fifths of the spawn order are five groups each. Spawned in
    // layers that follow the spawn order, the last groups would lie on top.
    auto fifthOf = [](const items::ItemRefs* item) { return item->itemId / 30; };
    int topOfHeap[5] = {};
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Start(seed, [](GameData& d) {
            levels::LevelSettings big;
            for (int tag = 1; tag <= 14; ++tag) {
                big.itemTags.push_back(static_cast<items::EnumItemTag>(tag));
                big.chances.push_back(1.0f);
            }
            big.copiesCountList = {{6, 25}};
            d.levels.startLevels[0] = big;
            // The spawn zone of the game's own levels.
            d.levels.spawnZoneHeight = 5.0f;
            d.levels.spawnZoneLength = 7.0f;
            d.levels.spawnZoneWidth = 4.8f;
        });
        ASSERT_EQ(Items().items.size(), 150u);
        // The highest layer of the spawn zone holds items of most fifths, none of them a majority.
        float top = 0.0f;
        for (auto* item : Items().items) {
            top = std::max(top, item->transform().Position().y);
        }
        int inTopLayer[5] = {};
        int layerSize = 0;
        for (auto* item : Items().items) {
            if (item->transform().Position().y > top - 0.01f) {
                ++inTopLayer[fifthOf(item)];
                ++layerSize;
            }
        }
        ASSERT_GT(layerSize, 10);
        EXPECT_GE(std::count_if(std::begin(inTopLayer), std::end(inTopLayer), [](int n) { return n > 0; }), 4)
            << "seed " << seed;
        EXPECT_LE(*std::max_element(std::begin(inTopLayer), std::end(inTopLayer)) * 2, layerSize)
            << "seed " << seed;

        Settle(6.0f);
        std::vector<items::ItemRefs*> byHeight = Items().items;
        std::sort(byHeight.begin(), byHeight.end(),
                  [](auto* a, auto* b) { return a->transform().Position().y > b->transform().Position().y; });
        for (size_t i = 0; i < 30; ++i) {
            ++topOfHeap[fifthOf(byHeight[i])];
        }
    }
    // Of the 30 highest items of the settled heaps, 6 of each fifth when mixed (36 over six boards);
    // about 57 of the last fifth and 12 of the first when the layers follow the spawn order. Which
    // model lies highest also depends on its size, so only the sums over the boards are steady.
    EXPECT_LE(topOfHeap[4], 45);
    EXPECT_GE(topOfHeap[0], 20);
}

TEST_F(GenerationTest, TheTutorialLevelIsMadeOfTheTutorialModels) {
    Build();
    Hub<lobby::TutorialFeature>().isTutorialActive = true;
    session->Step();
    // The tutorial starts the first level itself.
    Levels().StartClassic();
    ASSERT_EQ(Levels().levelId, 0);
    ASSERT_EQ(Items().items.size(), 9u) << "the first level: three groups of three";
    const auto& tutorial = Levels().settings.modelsForTutorial;
    std::set<std::string> tutorialNames;
    for (const auto& model : tutorial) {
        tutorialNames.insert(model->name);
    }
    std::set<std::string> used;
    for (auto* item : Items().items) {
        used.insert(item->model->gameObject().Name());
    }
    EXPECT_EQ(used, tutorialNames);
}

TEST_F(GenerationTest, TutorialModelsThatTheFirstLevelCannotDrawAreRejectedAtStartUp) {
    auto data = TestData();
    // One tutorial model without the first level's theme: two models for three groups.
    auto untagged = std::make_shared<items::ItemModelTemplate>(*data.levels.modelsForTutorial[1]);
    untagged->tag = items::EnumItemTag::None;
    data.levels.modelsForTutorial[1] = untagged;
    try {
        levels::CheckLevelsCanBeGenerated(data.levels, "levels.json");
        FAIL() << "the tutorial models were accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.Field(), "startLevels[0]");
        EXPECT_NE(std::string(e.what()).find("only 2 tutorial models"), std::string::npos) << e.what();
    }
}

TEST_F(GenerationTest, ANegativeLevelCountIsTakenAsNone) {
    StoreRecord(R"({"dataVersion":1.0,"completeLevelsCount":-3})");
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    EXPECT_EQ(Levels().levelId, 0);
    EXPECT_EQ(Levels().levelLoopId, 0);
    EXPECT_EQ(Items().items.size(), 9u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "counts -3 finished levels"));

    Levels().completeLevelsCount = 2;
    EXPECT_EQ(console.Execute("levels -3"), "0 levels were finished!");
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    Levels().StartClassic();
    EXPECT_EQ(Levels().levelId, 0);
}

TEST_F(GenerationTest, TheLobbyCountsClassicLevelsAlsoAfterATourney) {
    StoreRecord(R"({"dataVersion":1.0,"completeLevelsCount":4})");
    Start();
    Hub<tourney::TourneyFeature>().tourneysCountPlayed = 1;
    Levels().StartTourney();
    EXPECT_EQ(Levels().levelId, 1);
    // Back in the lobby from the tourney level: the lobby shows the next classic level.
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_TRUE(Levels().currentLevelVsOpponent);
    EXPECT_EQ(Levels().levelId, 4);
}

// A classic level's end discards its saved description; a tourney level leaves the classic one alone.
struct LevelEndCase {
    const char* name;
    bool tourney;
    levels::EnumLevelState end;
    bool cleared;
    friend void PrintTo(const LevelEndCase& c, std::ostream* os) { *os << c.name; }
};

class LevelEndTest : public GameTest, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(LevelEndTest, TheSavedDescription) {
    const auto& c = GetParam();
    Start();
    const auto classicLevel = *Levels().itemPairsToGenerate;
    ASSERT_FALSE(classicLevel.empty());
    if (c.tourney) {
        Levels().StartTourney();
    }
    Levels().SetLevelState(c.end);
    EXPECT_EQ(Levels().itemPairsToGenerate->empty(), c.cleared);
    if (!c.cleared) {
        EXPECT_EQ(*Levels().itemPairsToGenerate, classicLevel);
    }
    EXPECT_EQ(Hub<SaveAndLoadDataFeature>().data.itemPairsToGenerate->empty(), c.cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Board, LevelEndTest,
    ::testing::Values(LevelEndCase{"ClassicComplete", false, levels::EnumLevelState::LevelComplete, true},
                      LevelEndCase{"ClassicFailed", false, levels::EnumLevelState::LevelFailed, true},
                      LevelEndCase{"TourneyComplete", true, levels::EnumLevelState::LevelComplete, false},
                      LevelEndCase{"TourneyFailed", true, levels::EnumLevelState::LevelFailed, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace game::testing
