#include "app/bot/GreedyPolicy.h"

#include "app/bot/BotTestData.h"
#include "app/bot/LevelBot.h"
#include "app/bot/LevelReport.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInputSystem.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/hints/HintsFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    // Starts the level that follows `completed` finished levels from the lobby's play button and lets
    // its heap come to rest.
    void StartLevel(int completed, EnvironmentOptions environment = SmallLevels(),
                    BotSettings settings = {}) {
        bot = std::make_unique<LevelBot>(environment, settings, std::make_unique<GreedyPolicy>());
        // A returning player's level starts from the lobby, where the first level's tutorial ends.
        Levels().completeLevelsCount = completed;
        Levels().SetLevelState(game::levels::EnumLevelState::Lobby);
        ASSERT_TRUE(engine::UiInputSystem::ClickPath(bot->Session().Scene(),
                                                     "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"));
        bot->Runner().Settle();
    }
    // Sends a free item of each group to the tray the way a hint does, then lets everything land.
    void PutInTray(const std::vector<int>& groups) {
        std::vector<int> ids;
        for (int group : groups) {
            for (auto* item : Items().items) {
                if (item->groupId == group && item->state == EnumItemState::None &&
                    std::find(ids.begin(), ids.end(), item->itemId) == ids.end()) {
                    ids.push_back(item->itemId);
                    break;
                }
            }
        }
        PutItemsInTray(ids);
    }
    void PutItemsInTray(const std::vector<int>& ids) {
        for (auto* item : Items().items) {
            if (std::find(ids.begin(), ids.end(), item->itemId) != ids.end()) {
                Items().SetItemState(item, EnumItemState::Placed);
            }
        }
        bot->Session().StepSeconds(1.0f);
        bot->Runner().Settle();
    }
    game::levels::LevelsFeature& Levels() {
        return *bot->Session().Scene().Find<game::levels::LevelsFeature>();
    }
    game::items::ItemsFeature& Items() { return *bot->Session().Scene().Find<game::items::ItemsFeature>(); }
    game::hints::HintsFeature& Hints() { return *bot->Session().Scene().Find<game::hints::HintsFeature>(); }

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

// The hint on the real board: a pair of one group waits in the tray beside three strangers, so one
// place is left; the third item of the pair's group lies where the finger reaches it or not. Greedy
// presses the hint button (through the pointer) only when its best tap would waste the last place
// and the badge shows a hint; the hint then completes the pair from the box.
struct HintOnTheBoardCase {
    const char* name;
    bool thirdInReach;
    int hints;
    bool presses;
};

void PrintTo(const HintOnTheBoardCase& c, std::ostream* out) {
    *out << c.name;
}

class GreedyHintOnTheBoardTest : public GreedyOnTheBoardTest,
                                 public ::testing::WithParamInterface<HintOnTheBoardCase> {};

TEST_P(GreedyHintOnTheBoardTest, PressesTheHintOnlyWhenTheLastPlaceWouldBeWastedAndAHintIsLeft) {
    const HintOnTheBoardCase& c = GetParam();
    // A level of the game's with 150 items, deep enough a heap that some lie out of the finger's
    // reach. The hint button shows from the third level on.
    EnvironmentOptions game = SmallLevels();
    game.dataDir.reset();
    constexpr int kCompleted = 16;
    // The bot plays on from the board laid out (which takes a few seconds of the level) for a few
    // seconds more.
    BotSettings briefly;
    briefly.levelCapSeconds = 8.0;
    StartLevel(kCompleted, game, briefly);
    // Tries the free items in turn for the group's third: one the finger reaches, or one it does not
    // even once the pair and the strangers have left the heap.
    BoardSnapshot board;
    int group = -1;
    const auto freeIds = [this](auto keep) {
        std::vector<int> ids;
        for (auto* item : Items().items) {
            if (item->state == EnumItemState::None && keep(*item)) {
                ids.push_back(item->itemId);
            }
        }
        return ids;
    };
    // The thirds to try, from the settled heap: items of groups of three that lie as the case needs.
    const BoardSnapshot settled = bot->Observe();
    std::vector<std::pair<int, int>> thirds;  // item id, group
    for (const auto* item : Items().items) {
        const int id = item->itemId;
        const int itemGroup = item->groupId;
        const bool reachable = std::any_of(settled.candidates.begin(), settled.candidates.end(),
                                           [id](const Candidate& k) { return k.itemId == id; });
        if (item->state == EnumItemState::None && reachable == c.thirdInReach &&
            freeIds([itemGroup](const auto& i) { return i.groupId == itemGroup; }).size() == 3) {
            thirds.emplace_back(id, itemGroup);
        }
    }
    for (const auto& [third, thirdGroup] : thirds) {
        StartLevel(kCompleted, game, briefly);
        Hints().AddHintsCount(c.hints - Hints().hintsCount, true);
        group = thirdGroup;
        std::vector<int> tray =
            freeIds([&](const auto& i) { return i.groupId == group && i.itemId != third; });
        for (int stranger = 0, found = 0; found < 3 && stranger < 100; ++stranger) {
            const auto ids = freeIds([stranger](const auto& i) { return i.groupId == stranger; });
            if (stranger != group && !ids.empty()) {
                tray.push_back(ids.front());
                ++found;
            }
        }
        PutItemsInTray(tray);
        board = bot->Observe();
        if ((board.Reachable(group) > 0) == c.thirdInReach && board.freePlaces == 1) {
            break;
        }
        group = -1;
    }
    ASSERT_GE(group, 0) << "no item of the heap lies as the case needs";
    ASSERT_EQ(board.InTray(group), 2);
    ASSERT_TRUE(board.hint.has_value()) << "the hint button shows";
    EXPECT_EQ(board.hint->shownCount, c.hints) << "the badge shows the hints left";

    const std::string hintButton = "Canvas/Board/HintBtn/Hint";
    const auto button = greedy.ChooseButton(board);
    if (c.presses) {
        EXPECT_EQ(button, std::optional<std::string>(hintButton));
    } else {
        // Without a hint the extra place may be asked for instead.
        EXPECT_NE(button, std::optional<std::string>(hintButton));
        // Then greedy taps: the third when it is in reach, else the least bad item.
        auto item = greedy.ChooseItem(board);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->groupId == group, c.thirdInReach);
    }

    // The bot on that board: its press through the pointer spends a hint, which brings the third
    // from the box, and the report counts it.
    const LevelReport report = bot->PlayLevel();
    ASSERT_EQ(report.outcome, LevelOutcome::Timeout);
    EXPECT_EQ(report.hintsUsed > 0, c.presses);
    EXPECT_EQ(Hints().hintsCount, c.hints - report.hintsUsed);
    EXPECT_FALSE(report.WasMet(LevelReport::kGetMoreHints)) << "never pressed with no hint left";
    if (c.presses) {
        EXPECT_GE(report.matches, 1) << "the hint completed the pair";
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, GreedyHintOnTheBoardTest,
                         ::testing::Values(HintOnTheBoardCase{"LastPlaceWithoutAMatchInReach", false, 3,
                                                              true},
                                           HintOnTheBoardCase{"AMatchInReachIsTapped", true, 3, false},
                                           HintOnTheBoardCase{"NoHintLeftNeverPresses", false, 0, false}),
                         [](const ::testing::TestParamInfo<HintOnTheBoardCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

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

// When greedy uses a hint, on hand-made boards: the board, then the hint button as it shows.
struct HintCase {
    const char* name;
    std::vector<int> trayGroups;
    std::vector<Candidate> candidates;
    int itemsInBox;  // reachable or not
    bool takesPress;
    int shownCount;
    bool presses;
};

void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.name;
}

BoardSnapshot BoardOf(const HintCase& c) {
    BoardSnapshot board;
    board.trayGroups = c.trayGroups;
    board.freePlaces = 6 - static_cast<int>(c.trayGroups.size());
    board.candidates = c.candidates;
    board.itemsLeft = static_cast<int>(c.trayGroups.size()) + c.itemsInBox;
    board.hint = BoardSnapshot::HintButton{"Canvas/Board/HintBtn/Hint", c.takesPress, c.shownCount};
    return board;
}

class GreedyHintRulesTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(GreedyHintRulesTest, UsesAHintOnlyWhereATapWouldWasteTheLastPlaceOrNoneIsPossible) {
    const HintCase& c = GetParam();
    GreedyPolicy greedy;
    const auto button = greedy.ChooseButton(BoardOf(c));
    if (c.presses) {
        EXPECT_EQ(button, std::optional<std::string>("Canvas/Board/HintBtn/Hint"));
    } else {
        EXPECT_FALSE(button.has_value()) << *button;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GreedyHintRulesTest,
    ::testing::Values(
        HintCase{"LastPlaceWithoutAMatch", {1, 1, 2, 3, 4}, {Item(0, 5), Item(8, 6)}, 9, true, 3, true},
        HintCase{"NothingInReach", {1, 1, 2}, {}, 9, true, 1, true},
        HintCase{"AMatchInReach", {1, 1, 2, 3, 4}, {Item(0, 5), Item(8, 1)}, 9, true, 3, false},
        HintCase{"TwoPlacesLeft", {1, 2, 3, 4}, {Item(0, 5)}, 9, true, 3, false},
        HintCase{"NoHintLeft", {1, 1, 2, 3, 4}, {Item(0, 5)}, 9, true, 0, false},
        HintCase{"TheButtonTakesNoPress", {1, 1, 2, 3, 4}, {Item(0, 5)}, 9, false, 3, false},
        HintCase{"AMatchWaitsInTheTray", {1, 1, 1, 2, 3}, {Item(0, 5)}, 9, true, 3, false},
        HintCase{"TheBoxIsEmpty", {1, 1, 2}, {}, 0, true, 3, false},
        HintCase{"TheTrayIsFull", {1, 1, 2, 3, 4, 5}, {Item(0, 6)}, 9, true, 3, false}),
    [](const ::testing::TestParamInfo<HintCase>& testCase) { return std::string(testCase.param.name); });

TEST(GreedyHintRepeatTest, APressThatChangedNothingIsNotRepeatedOnTheSameBoard) {
    const HintCase c{"", {1, 1, 2, 3, 4}, {Item(0, 5)}, 9, true, 3, true};
    GreedyPolicy greedy;
    EXPECT_TRUE(greedy.ChooseButton(BoardOf(c)).has_value());
    EXPECT_FALSE(greedy.ChooseButton(BoardOf(c)).has_value()) << "the same tray and badge: pressed already";
    HintCase spent = c;
    spent.shownCount = 2;  // a hint of another press went, the tray is as it was
    EXPECT_TRUE(greedy.ChooseButton(BoardOf(spent)).has_value());
}

// Greedy's answer to an offer, on hand-made looks at it: the answers whose buttons take a press and
// what its labels read.
struct OfferRuleCase {
    const char* name;
    const char* offer;
    std::vector<OfferChoice> choices;
    std::optional<int> price;
    std::optional<int> reward;
    std::optional<int> multiplier;
    std::optional<int> topMultiplier;
    int coins;
    int coinsShown;
    int itemsInBox;
    std::optional<OfferChoice> expected;  // none: it waits
};

void PrintTo(const OfferRuleCase& c, std::ostream* out) {
    *out << c.name;
}

class GreedyOfferRulesTest : public ::testing::TestWithParam<OfferRuleCase> {};

TEST_P(GreedyOfferRulesTest, TakesTheAdElseCoinsThatCoverAWorthwhilePriceElseNoThanks) {
    const OfferRuleCase& c = GetParam();
    BoardSnapshot::OpenOffer offer;
    offer.name = c.offer;
    offer.choices = c.choices;
    offer.price = c.price;
    offer.reward = c.reward;
    offer.multiplier = c.multiplier;
    offer.topMultiplier = c.topMultiplier;
    BoardSnapshot board;
    board.coins = c.coins;
    board.coinsShown = c.coinsShown;
    board.itemsLeft = c.itemsInBox;
    GreedyPolicy greedy(0.4);
    EXPECT_EQ(greedy.ChooseOffer(offer, board), c.expected);
}

using enum OfferChoice;
constexpr const char* kTime = LevelReport::kTimeIsUp;
constexpr const char* kTray = LevelReport::kNoFreePlaces;
constexpr const char* kStars = LevelReport::kClaimStars;

INSTANTIATE_TEST_SUITE_P(
    Offers, GreedyOfferRulesTest,
    ::testing::Values(
        OfferRuleCase{"AnAdReadyIsWatched", kTray, {Ad, Coins, Declined}, 100, {}, {}, {}, 500, 500, 9, Ad},
        OfferRuleCase{
            "CoinsThatCoverThePrice", kTray, {Coins, Declined}, 100, {}, {}, {}, 100, 100, 9, Coins},
        OfferRuleCase{"CoinsShortOfThePrice", kTray, {Coins, Declined}, 100, {}, {}, {}, 99, 99, 9, Declined},
        OfferRuleCase{
            "CoinsStillFlyingDoNotPay", kTray, {Coins, Declined}, 100, {}, {}, {}, 200, 50, 9, Declined},
        OfferRuleCase{
            "NoPriceShownNoPurchase", kTray, {Coins, Declined}, {}, {}, {}, {}, 500, 500, 9, Declined},
        OfferRuleCase{"ShortOfCoinsItWaitsForTheNoThanks", kTray, {Coins}, 100, {}, {}, {}, 50, 50, 9, {}},
        // 20 items at 0.4 s and the end's 1.5 s: 9.5 s.
        OfferRuleCase{
            "TimeThatFitsTheItemsLeft", kTime, {Coins, Declined}, 100, 10, {}, {}, 200, 200, 20, Coins},
        OfferRuleCase{
            "TimeTooShortForTheItemsLeft", kTime, {Coins, Declined}, 100, 9, {}, {}, 200, 200, 20, Declined},
        OfferRuleCase{
            "TimeForAnAdWhateverItBuys", kTime, {Ad, Coins, Declined}, 100, 1, {}, {}, 200, 200, 20, Ad},
        OfferRuleCase{
            "TheRouletteWaitsForItsTopMultiplier", kStars, {Ad, Declined}, {}, {}, 4, 5, 0, 0, 0, {}},
        OfferRuleCase{"TheRouletteOnItsTopMultiplier", kStars, {Ad, Declined}, {}, {}, 5, 5, 0, 0, 0, Ad},
        OfferRuleCase{"ThePlainClaimMultipliesAtOnce", kStars, {Ad}, {}, {}, {}, {}, 0, 0, 0, Ad},
        OfferRuleCase{"NoAdForTheClaimDeclines", kStars, {Declined}, {}, {}, 3, 5, 0, 0, 0, Declined}),
    [](const ::testing::TestParamInfo<OfferRuleCase>& testCase) { return std::string(testCase.param.name); });

TEST(GreedyPatienceTest, AHeapThatNeverRestsIsWaitedForAFewLooksOnly) {
    // One place left, nothing completes; the heap keeps moving.
    BoardCase c{"", {1, 2, 3, 4, 5}, {Item(0, 6), Item(8, 1)}, true, -1};
    GreedyPolicy greedy(BotSettings{}.tapIntervalSeconds, 3);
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
