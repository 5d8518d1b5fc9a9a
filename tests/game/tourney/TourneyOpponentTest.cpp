#include "engine/core/Log.h"
#include "game/tourney/TourneyAILogic.h"
#include "game/tourney/TourneyTestFixture.h"

#include <set>

namespace game::testing {
namespace {

using tourney::TourneyAILogic;

// The opponent on the real board: its steps, what it takes, and its catch-up.
class TourneyOpponentTest : public TourneyTest {
protected:
    // An opponent at pace 6 (a step every 5 s) after `delay` s, with the given take and mistake
    // chances, choosing the best-placed item.
    static std::function<void(GameData&)> Opponent(float delay, float take, float mistake) {
        return [=](GameData& data) {
            for (auto& row : data.tourney.difficulties) {
                row.opponentPairsInMinute = 6;
            }
            data.tourney.aiDelayAtStart = delay;
            data.tourney.aiDelayRange = 0.0f;
            data.tourney.aiMoveItemToHolePercent = take;
            data.tourney.aiMistakePercent = mistake;
            data.tourney.aiItemsPriorityRandomRange = 1;
            data.tourney.secondsAfkForOpponentItemsMatched = 5;
        };
    }
    void Start(std::function<void(GameData&)> edit, int played = 0) {
        StartLobby(PlayerRecord(played, 3), std::move(edit));
        watch = Items().OnItemStateSet.Subscribe([this](items::ItemRefs* item) {
            if (item->state == ItemState::Placed && item->usedByOpponent) {
                taken.push_back({runtime.time.GameTime(), item});
            }
        });
        EnterTourney();
    }
    // The opponent takes one item and then stops taking.
    items::ItemRefs* LetTheOpponentTakeOne() {
        for (int i = 0; i < 60 * 30 && taken.empty(); ++i) {
            session->Step();
        }
        Tourney().settings.aiMoveItemToHolePercent = 0.0f;
        return taken.empty() ? nullptr : taken.front().second;
    }

    std::vector<std::pair<double, items::ItemRefs*>> taken;
    engine::Subscription watch;
};

TEST_F(TourneyOpponentTest, AtPaceSixItStepsEveryFiveSecondsAfterItsFirstWait) {
    Start(Opponent(2.0f, 100.0f, 0.0f));
    const double start = runtime.time.GameTime();
    session->StepSeconds(13.0f);
    ASSERT_GE(taken.size(), 2u);
    // The board's start countdown and the two seconds EnterTourney settled are behind us: the
    // first step came 2 s after the items were set, the next ones every 5 s.
    for (size_t i = 1; i < taken.size(); ++i) {
        EXPECT_NEAR(taken[i].first - taken[i - 1].first, 5.0, 1.5 / 60.0) << "step " << i;
    }
    EXPECT_LT(taken.front().first, start + 5.0);
}

TEST_F(TourneyOpponentTest, ATakeChanceOfNoneTakesNothingAndAllTakesAtEveryStep) {
    Start(Opponent(1.0f, 0.0f, 0.0f));
    session->StepSeconds(20.0f);
    EXPECT_TRUE(taken.empty());
    session.reset();
    taken.clear();
    Start(Opponent(1.0f, 100.0f, 100.0f));
    session->StepSeconds(11.5f);
    EXPECT_GE(taken.size(), 3u);
}

TEST_F(TourneyOpponentTest, ItNeverTakesAGroupThePlayerHoldsEvenOnAMistake) {
    Start(Opponent(0.5f, 100.0f, 100.0f), 2);
    std::set<int> playerGroups;
    for (int group : GroupsInTheBox()) {
        if (playerGroups.size() < 2 && TapGroup(group)) {
            playerGroups.insert(group);
        }
    }
    ASSERT_EQ(playerGroups.size(), 2u);
    taken.clear();
    session->StepSeconds(12.0f);
    ASSERT_FALSE(taken.empty());
    for (const auto& [when, item] : taken) {
        EXPECT_EQ(playerGroups.count(item->groupId), 0u) << "group " << item->groupId;
    }
}

TEST_F(TourneyOpponentTest, WithoutAMistakeItKeepsToTheGroupOfItsFirstTrayItem) {
    Start(Opponent(0.5f, 100.0f, 0.0f), 2);
    session->StepSeconds(11.0f);
    ASSERT_GE(taken.size(), 3u);
    EXPECT_EQ(taken[1].second->groupId, taken[0].second->groupId);
    EXPECT_EQ(taken[2].second->groupId, taken[0].second->groupId);
    EXPECT_GE(Tourney().OpponentScore(), 1) << "its three match for it";
}

TEST_F(TourneyOpponentTest, ItMayTakeTheItemInThePlayersHandWhoseReleaseThenPlacesNothing) {
    // It takes the highest item; the player's finger rests on that item when the step comes.
    Start(
        [](GameData& data) {
            Opponent(3.0f, 100.0f, 100.0f)(data);
            data.tourney.aiHeightPriority = 1000;
        },
        2);
    items::ItemRefs* best = nullptr;
    for (auto* item : Items().items) {
        if (item->state == ItemState::None &&
            (!best || item->transform().Position().y > best->transform().Position().y)) {
            best = item;
        }
    }
    ASSERT_NE(best, nullptr);
    const auto point = session->ScreenPointOf(*best);
    ASSERT_TRUE(point);
    ASSERT_EQ(session->ItemAt(*point), best) << "the highest item lies open to a touch";
    runtime.input.SetPointer(true, *point);
    session->Step();
    ASSERT_EQ(Items().selectedItem, best);
    session->StepSeconds(1.5f);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front().second, best);
    runtime.input.SetPointer(false, *point);
    session->StepFrames(2);
    EXPECT_EQ(CountItems(ItemState::Placed, false), 0) << "the release places nothing";
    EXPECT_TRUE(best->usedByOpponent);
}

TEST_F(TourneyOpponentTest, AStepWithAFullTrayTakesNothingAndLogsNothing) {
    engine::LogCapture log;
    // A step every 50 ms: the opponent fills the tray with the player and steps on while it is full,
    // before the tray-full offer stops the clock.
    Start(
        [](GameData& data) {
            Opponent(0.0f, 100.0f, 100.0f)(data);
            for (auto& row : data.tourney.difficulties) {
                row.opponentPairsInMinute = 600;
            }
        },
        2);
    for (int i = 0; i < 20 && Items().HasFreeOpenedPlace(); ++i) {
        for (int group : GroupsInTheBox()) {
            if (Items().HasFreeOpenedPlace()) {
                TapGroup(group);
            }
        }
    }
    Settle(0.3f);
    EXPECT_FALSE(Items().HasFreeOpenedPlace());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "cannot be placed"));
}

// A group split 2:1 between the sides never matches: a full tray so split opens the tray-full
// offer, and an empty box with such a tray ends the level on the scores.
TEST_F(TourneyOpponentTest, AGroupSplitBetweenTheSidesOpensTheOfferOnAFullTrayAndEndsAnEmptyBox) {
    Start(Opponent(0.5f, 100.0f, 0.0f));
    items::ItemRefs* theirs = LetTheOpponentTakeOne();
    ASSERT_NE(theirs, nullptr);
    const int split = theirs->groupId;
    ASSERT_NE(TapGroup(split), nullptr);
    ASSERT_NE(TapGroup(split), nullptr);
    Settle(1.0f);
    EXPECT_EQ(CountItems(ItemState::Placed, false), 2) << "the player's two stay";
    EXPECT_EQ(CountItems(ItemState::Placed, true), 1) << "the opponent's one stays";
    // The rest of the box: six items here, every other group matched by the player.
    for (int group : GroupsInTheBox()) {
        MatchGroup(group);
    }
    session->StepSeconds(1.5f);
    EXPECT_EQ(Levels().state, State::LevelComplete) << "the board ends on the scores";
    EXPECT_GE(Tourney().PlayerScore(), 1);
    EXPECT_EQ(Tourney().OpponentScore(), 0) << "the split group scores for nobody";
}

TEST_F(TourneyOpponentTest, AFullTraySplitTwoToOneOpensTheTrayFullOffer) {
    Start(Opponent(0.5f, 100.0f, 0.0f), 2);
    items::ItemRefs* theirs = LetTheOpponentTakeOne();
    ASSERT_NE(theirs, nullptr);
    const int split = theirs->groupId;
    ASSERT_NE(TapGroup(split), nullptr);
    ASSERT_NE(TapGroup(split), nullptr);
    for (int group : GroupsInTheBox()) {
        if (Items().HasFreeOpenedPlace()) {
            ASSERT_NE(TapGroup(group), nullptr);
        }
    }
    Settle(2.0f);
    ASSERT_FALSE(Items().HasFreeOpenedPlace());
    EXPECT_TRUE(Levels().IsNoFreePlacesViewActive()) << "a 2:1 split is no match on its way";
}

// The catch-up: the lateness of the once-a-second check, on the wall clock (UTC).
TEST(TourneyCatchUpRuleTest, PassesRoundHalvesToEvenAndAClockSetBackGivesNone) {
    struct Case {
        int pace;
        double elapsed;
        int64_t passes;
    };
    for (const Case& c : {Case{6, 600.0, 60}, Case{60, 2.5, 2}, Case{60, 3.5, 4}, Case{6, -3600.0, 0},
                          Case{6, 7 * 24 * 3600.0, 60480}, Case{600, 1.0e12, 10'000'000'000'000}}) {
        EXPECT_EQ(TourneyAILogic::CatchUpPasses(c.pace, c.elapsed), c.passes) << c.pace << " " << c.elapsed;
    }
}

class TourneyCatchUpTest : public TourneyOpponentTest {
protected:
    void MoveClock(double seconds) { runtime.clock.SetUtc(runtime.clock.UtcNow().AddSeconds(seconds)); }
};

TEST_F(TourneyCatchUpTest, TimeAwayIsMadeUpInPairsStraightFromTheBoxUntilAPassFindsNone) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"background",
         [this] {
             runtime.OnApplicationPause.Raise(true);
             MoveClock(600.0);
             runtime.OnApplicationPause.Raise(false);
         }},
        {"clock moved", [this] { MoveClock(600.0); }},
        {"a week", [this] { MoveClock(7 * 24 * 3600.0); }},
    };
    for (const auto& [name, away] : ways) {
        SCOPED_TRACE(name);
        Start(Opponent(10000.0f, 0.0f, 0.0f), 2);
        const auto& first = *Items().items.front();
        away();
        session->StepSeconds(1.1f);
        // The first box item and its first partner; then the third of that group is first in the
        // box and has no partner left, so the other 58 passes do nothing.
        EXPECT_EQ(Tourney().OpponentScore(), 1);
        EXPECT_EQ(CountItems(ItemState::Matched, true), 2);
        EXPECT_EQ(first.state, ItemState::Matched);
        EXPECT_EQ(Levels().state, State::Running);
        session.reset();
    }
}

TEST_F(TourneyCatchUpTest, AClockSetBackOrANormalSecondMakesUpNothing) {
    Start(Opponent(10000.0f, 0.0f, 0.0f), 2);
    session->StepSeconds(3.0f);
    MoveClock(-3600.0);
    session->StepSeconds(3.0f);
    EXPECT_EQ(Tourney().OpponentScore(), 0);
    EXPECT_EQ(CountItems(ItemState::Matched, true), 0);
}

// A catch-up partner may be the player's tray item: it is matched for the opponent and its place
// is freed (a hidden item keeping it would leave the tray full with nothing to match).
TEST_F(TourneyCatchUpTest, APartnerInThePlayersTrayIsTakenAndItsPlaceFreed) {
    Start(Opponent(10000.0f, 0.0f, 0.0f), 2);
    const int group = Items().items.front()->groupId;
    // The player holds every item of that group but the first, so the partner is in the tray.
    int tapped = 0;
    for (auto* item : ItemsOfGroup(group)) {
        if (item != Items().items.front() && item->state == ItemState::None) {
            Tap(item);
            ++tapped;
        }
    }
    Settle(1.0f);
    ASSERT_EQ(TrayGroups().size(), static_cast<size_t>(tapped));
    MoveClock(600.0);
    session->StepSeconds(1.1f);
    EXPECT_GE(CountItems(ItemState::Matched, true), 2);
    EXPECT_EQ(TrayGroups().size(), static_cast<size_t>(tapped - 1)) << "the first pass took a tray item";
    for (auto* place : Levels().places) {
        if (place->item) {
            EXPECT_TRUE(place->item->gameObject().ActiveSelf()) << "no hidden item holds a place";
        }
    }
}

}  // namespace
}  // namespace game::testing
