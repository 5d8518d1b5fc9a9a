#include "app/bot/GreedyPolicy.h"

#include "app/bot/BotTestData.h"
#include "app/bot/LevelBot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using game::items::EnumItemState;
using Candidate = BoardSnapshot::Candidate;

// The greedy policy on the real scene: a level of the small test data, a tray laid out by hand.
class GreedyOnTheBoardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Starts the level that follows `completed` finished levels and lets its heap come to rest.
    void StartLevel(int completed) {
        bot = std::make_unique<LevelBot>(SmallLevels(), BotSettings{}, std::make_unique<GreedyPolicy>());
        // A returning player's level starts from the lobby, where the first level's tutorial ends.
        Levels().completeLevelsCount = completed;
        Levels().SetLevelState(game::levels::EnumLevelState::Lobby);
        Levels().StartClassic();
        bot->Runner().Settle();
    }
    // Sends a free item of each group to the tray the way a hint does, then lets everything land.
    void PutInTray(const std::vector<int>& groups) {
        for (int group : groups) {
            for (auto* item : Items().items) {
                if (item->groupId == group && item->state == EnumItemState::None) {
                    Items().SetItemState(item, EnumItemState::Placed);
                    break;
                }
            }
        }
        bot->Session().StepSeconds(1.0f);
        bot->Runner().Settle();
    }
    game::levels::LevelsFeature& Levels() {
        return *bot->Session().Scene().Find<game::levels::LevelsFeature>();
    }
    game::items::ItemsFeature& Items() { return *bot->Session().Scene().Find<game::items::ItemsFeature>(); }

    std::unique_ptr<LevelBot> bot;
    GreedyPolicy greedy;
};

TEST_F(GreedyOnTheBoardTest, WithOnePlaceLeftItTakesTheItemThatCompletesAMatch) {
    // Groups 0 and 1 have six copies, 2 and 3 three; the tray holds 1 1 0 2 3, one place is free.
    StartLevel(2);
    PutInTray({1, 1, 0, 2, 3});
    const BoardSnapshot board = bot->Observe();
    ASSERT_EQ(board.freePlaces, 1);
    ASSERT_GT(board.Reachable(1), 0) << "the heap shows no item of group 1";
    // Group 0 has the lower ids and more copies left: only the match makes group 1 the better move.
    ASSERT_GT(board.Reachable(0), 0) << "the heap shows no item of group 0";

    auto choice = greedy.ChooseItem(board);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->groupId, 1);

    // The point is where a finger takes that item: the tap matches the three.
    bot->Session().TapAt(choice->point);
    bot->Session().StepSeconds(0.5f);
    const BoardSnapshot after = bot->Observe();
    EXPECT_EQ(after.trayGroups, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(after.freePlaces, 3);
}

TEST_F(GreedyOnTheBoardTest, WithOnePlaceLeftAndNoMatchInReachItWaitsForTheHeapThenTakesTheLeastBadItem) {
    // Six groups of three; the tray holds one each of groups 0 to 4.
    StartLevel(4);
    PutInTray({0, 1, 2, 3, 4});
    BoardSnapshot board = bot->Observe();
    ASSERT_EQ(board.freePlaces, 1);
    ASSERT_FALSE(board.heapMoving);
    ASSERT_GT(board.Reachable(5), 0) << "the heap shows no item of group 5";

    auto choice = greedy.ChooseItem(board);
    ASSERT_TRUE(choice.has_value()) << "a settled heap offers nothing better: a move must be made";
    EXPECT_NE(choice->groupId, 5) << "an item of a new group is the worst move: it can never match";
    EXPECT_EQ(board.InTray(choice->groupId), 1);

    board.heapMoving = true;
    EXPECT_FALSE(greedy.ChooseItem(board).has_value()) << "while the heap moves, a match may still turn up";
}

// The rules on hand-made boards: six opened places minus those taken.
struct BoardCase {
    const char* name;
    std::vector<int> trayGroups;
    std::vector<Candidate> candidates;
    bool heapMoving;
    int expectedItem;  // -1: wait
};

void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

BoardSnapshot BoardOf(const BoardCase& c) {
    BoardSnapshot board;
    board.trayGroups = c.trayGroups;
    board.freePlaces = 6 - static_cast<int>(c.trayGroups.size());
    board.candidates = c.candidates;
    board.heapMoving = c.heapMoving;
    board.itemsLeft = static_cast<int>(c.trayGroups.size() + c.candidates.size());
    return board;
}

Candidate Item(int id, int group) {
    return Candidate{id, group, {100.0f + static_cast<float>(id), 200.0f}};
}

class GreedyRulesTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(GreedyRulesTest, ChoosesAsASensiblePlayer) {
    const BoardCase& c = GetParam();
    GreedyPolicy greedy;
    auto choice = greedy.ChooseItem(BoardOf(c));
    if (c.expectedItem < 0) {
        EXPECT_FALSE(choice.has_value()) << "chose item " << choice->itemId;
    } else {
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->itemId, c.expectedItem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GreedyRulesTest,
    ::testing::Values(
        BoardCase{
            "CompletingBeatsMoreCopies", {4, 4}, {Item(1, 2), Item(2, 2), Item(3, 2), Item(9, 4)}, false, 9},
        BoardCase{"MoreInTrayBeatsMoreCopies",
                  {4, 5, 5},
                  {Item(1, 4), Item(2, 6), Item(3, 6), Item(4, 6)},
                  false,
                  1},
        BoardCase{"MoreReachableCopiesOnAnEmptyTray", {}, {Item(1, 2), Item(5, 3), Item(6, 3)}, false, 5},
        BoardCase{"TiesGoToTheLowestId", {}, {Item(7, 2), Item(3, 1), Item(8, 2), Item(4, 1)}, false, 3},
        BoardCase{"LastPlaceOnlyForAMatch", {1, 2, 2, 3, 4}, {Item(0, 1), Item(1, 1), Item(9, 2)}, true, 9},
        BoardCase{
            "LastPlaceUselessWaitsWhileTheHeapMoves", {1, 2, 3, 4, 5}, {Item(0, 1), Item(8, 6)}, true, -1},
        BoardCase{"LastPlaceUselessLeastBadOnceSettled", {1, 2, 3, 4, 5}, {Item(0, 6), Item(8, 1)}, false, 8},
        BoardCase{"FullTrayWaits", {1, 2, 3, 4, 5, 6}, {Item(0, 1)}, false, -1},
        BoardCase{"NothingInReachWaits", {1}, {}, false, -1}),
    [](const ::testing::TestParamInfo<BoardCase>& testCase) { return std::string(testCase.param.name); });

// When greedy asks for the extra place: one free place, nothing to complete and the button shown.
struct ExtraPlaceCase {
    const char* name;
    std::vector<int> trayGroups;
    std::vector<Candidate> candidates;
    std::optional<bool> buttonInteractable;  // none: the button is hidden (the place is open)
    bool clicks;
};

void PrintTo(const ExtraPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class GreedyExtraPlaceTest : public ::testing::TestWithParam<ExtraPlaceCase> {};

TEST_P(GreedyExtraPlaceTest, WatchesTheAdOnlyWhenTheLastPlaceWouldBeWasted) {
    const ExtraPlaceCase& c = GetParam();
    BoardSnapshot board = BoardOf(BoardCase{c.name, c.trayGroups, c.candidates, false, -1});
    const std::string path = "Canvas/Board/OpenPlaceBtn";
    if (c.buttonInteractable) {
        board.extraPlace = BoardSnapshot::ButtonState{path, *c.buttonInteractable};
    }
    GreedyPolicy greedy;
    const auto button = greedy.ChooseButton(board);
    if (c.clicks) {
        EXPECT_EQ(button, path);
    } else {
        EXPECT_FALSE(button.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GreedyExtraPlaceTest,
    ::testing::Values(
        ExtraPlaceCase{"OnePlaceAndNoMatchInReach", {1, 2, 3, 4, 5}, {Item(0, 6), Item(8, 1)}, true, true},
        ExtraPlaceCase{"TheAdIsNotLoaded", {1, 2, 3, 4, 5}, {Item(0, 6), Item(8, 1)}, false, false},
        ExtraPlaceCase{"ThePlaceIsOpenAlready", {1, 2, 3, 4, 5}, {Item(0, 6)}, std::nullopt, false},
        ExtraPlaceCase{"AMatchIsInReach", {1, 2, 2, 3, 4}, {Item(0, 6), Item(9, 2)}, true, false},
        ExtraPlaceCase{"AMatchWaitsInTheTray", {1, 1, 1, 2, 3}, {Item(0, 6)}, true, false},
        ExtraPlaceCase{"TwoPlacesLeft", {1, 2, 3, 4}, {Item(0, 6)}, true, false},
        ExtraPlaceCase{"TheTrayIsFull", {1, 2, 3, 4, 5, 6}, {Item(0, 7)}, true, false}),
    [](const ::testing::TestParamInfo<ExtraPlaceCase>& testCase) {
        return std::string(testCase.param.name);
    });

TEST(GreedyPatienceTest, AHeapThatNeverRestsIsWaitedForAFewLooksOnly) {
    // One place left, nothing completes; the heap keeps moving.
    BoardCase c{"", {1, 2, 3, 4, 5}, {Item(0, 6), Item(8, 1)}, true, -1};
    GreedyPolicy greedy(3);
    for (int look = 0; look < 3; ++look) {
        EXPECT_FALSE(greedy.ChooseItem(BoardOf(c)).has_value()) << "look " << look;
    }
    auto choice = greedy.ChooseItem(BoardOf(c));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->itemId, 8);
    // A move starts the patience anew.
    EXPECT_FALSE(greedy.ChooseItem(BoardOf(c)).has_value());
}

}  // namespace
}  // namespace app::testing
