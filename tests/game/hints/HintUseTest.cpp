/*
 * Starts real levels, uses hints on them, and checks which items leave the box, what is spent and
 * when the next hint is allowed. A test sets up the tray through taps or direct state changes,
 * triggers the hint, and then reads item states, the hint counters and the cooldown. Items go from
 * None (in the box) through Placed (in the tray) to Matched, so settling has to run before a
 * finished group can be checked. The fixture grants three hints and sets a cooldown of one second,
 * and the expected counts and waits build on those two numbers.
 */
#include "game/hints/HintsTestFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/SceneStack.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenEngine.h"
#include "game/hints/HintsLogic.h"

namespace game::testing {
// The tray before the hint, as the groups tapped in turn, and what the hint must finish.
struct HintTrayCase {
    const char* name;
    std::vector<int> taps;
    // Three less what the target group already has in the tray: with ABB tapped, group 1 has two
    // there, so the hint takes 1.
    int itemsTaken;
    int targetGroup;  // -1: the group of the first box item
};

class HintUseTest : public HintsTest {
protected:
    // A first level of six groups of three.
    static void SixGroups(GameData& data) { data.levels.startLevels[0] = data.levels.cycledLevels[1]; }
    // The cooldown as the dump shows it.
    nlohmann::ordered_json Cooldown() {
        // The scene is described afresh on each call, so a value read after stepping shows the
        // state of that moment.
        engine::JsonFieldWriter writer;
        session->Scenes().Describe(writer);
        return writer.Result()["hubs"]["hints"]["cooldown"];
    }
};

class HintTrayTableTest : public HintsTest, public ::testing::WithParamInterface<HintTrayCase> {};

TEST_P(HintTrayTableTest, TheHintFinishesTheBiggestGroupLeftmostOnATie) {
    const HintTrayCase& c = GetParam();
    StartLevel();
    TapGroups(c.taps);
    // Resolved before the click, because the hint itself changes which item is the first one still
    // in the box.
    const int target = c.targetGroup >= 0 ? c.targetGroup : FirstBoxItem()->groupId;
    const int boxBefore = CountIn(target, State::None);
    std::vector<items::ItemRefs*> flown;
    // Subscribed after the taps have settled, so the list holds the hint's own placements and not
    // those of the taps.
    auto watch = Items().OnItemStateSet.Subscribe([&](items::ItemRefs* item) {
        if (item->state == State::Placed) {
            flown.push_back(item);
        }
    });
    ClickHint();
    ASSERT_EQ(static_cast<int>(flown.size()), c.itemsTaken);
    for (auto* item : flown) {
        EXPECT_EQ(item->groupId, target);
        EXPECT_TRUE(item->usedByHint);
        EXPECT_FALSE(item->usedByOpponent);
    }
    // The box must lose exactly the items that flew. For ABB group 1 goes from one box item to
    // none.
    EXPECT_EQ(CountIn(target, State::None), boxBefore - c.itemsTaken);
    EXPECT_EQ(Hints().hintsCount, 2);
    EXPECT_EQ(Hints().visibleHintsCount, 2);
    // Both current counts fall to 2 at once, while lastHintsCount still holds the 3 from before
    // the click.
    EXPECT_EQ(Hints().lastHintsCount, 3);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 1);
    Settle(2.0f);
    EXPECT_EQ(CountIn(target, State::Matched), 3) << "the group is finished and matched";
}

// AABB is the tie: groups 0 and 1 have two items each, and group 0 wins because it stands further
// left. ABC is a tie of singles, so group 0 wins again but needs two items. The names become part
// of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Trays, HintTrayTableTest,
                         ::testing::Values(HintTrayCase{"Empty", {}, 3, -1}, HintTrayCase{"OneA", {0}, 2, 0},
                                           HintTrayCase{"ABB", {0, 1, 1}, 1, 1},
                                           HintTrayCase{"AABB", {0, 0, 1, 1}, 1, 0},
                                           HintTrayCase{"ABC", {0, 1, 2}, 2, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// With a cooldown of 1 s, the second click comes about 0.5 s after the first and is ignored. The
// third comes about 1.1 s after the first, which also shows that the ignored click did not restart
// the cooldown.
TEST_F(HintUseTest, ASecondClickWithinTheCooldownDoesNothingAndOneAfterItUsesAHint) {
    StartLevel();
    ClickHint();
    ASSERT_EQ(Hints().hintsCount, 2);
    session->StepSeconds(0.5f);
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 2);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 1);
    session->StepSeconds(0.6f);
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 1);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 2);
}

TEST_F(HintUseTest, TheCooldownRunsInGameTimeNotOnTheWallClock) {
    StartLevel();
    ClickHint();
    ASSERT_EQ(Hints().hintsCount, 2);
    // Moving the clock (a day ahead, then back) neither ends nor extends the rest.
    runtime.clock.SetUtc(runtime.clock.UtcNow().AddSeconds(86400));
    session->Step();
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 2);
    // The clock stands one day ahead here, so going back two days leaves it one day behind the
    // start. A cooldown kept as a wall clock time would now last another day.
    runtime.clock.SetUtc(runtime.clock.UtcNow().AddSeconds(-2 * 86400));
    session->StepSeconds(1.0f);
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 1);
}

TEST_F(HintUseTest, ABuriedTargetFliesThroughTheHeapAndNoOtherItemLeavesTheBox) {
    // Ninety items: a heap with items under others.
    StartLevel([](GameData& data) {
        SixGroups(data);
        data.levels.startLevels[0].copiesCountList = {{15, 6}};
    });
    // Picking at the item's own screen point must return that same item. It fails when the item
    // has no screen point or when something else is hit there first.
    const auto reachable = [this](items::ItemRefs* item) {
        const auto point = session->ScreenPointOf(*item);
        return point && session->ItemAt(*point) == item;
    };
    // Another item lies on top of it.
    const auto under = [this](items::ItemRefs* item) {
        const glm::vec3 p = item->transform().Position();
        return std::any_of(Items().items.begin(), Items().items.end(), [p](items::ItemRefs* other) {
            const glm::vec3 q = other->transform().Position();
            return q.y > p.y + 0.3f && glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) < 0.5f;
        });
    };
    // A group with one item the finger reaches, and under the heap one of the two the hint takes
    // next: the first two others of the group in the items' order.
    items::ItemRefs* tapped = nullptr;
    std::vector<items::ItemRefs*> taken;
    // Keeps the first item that fits and skips the rest once one is found. The pair is recorded
    // before the tap, while the whole group is still in the box, and serves as the expected result
    // after the hint.
    for (auto* item : Items().items) {
        if (tapped || !reachable(item)) {
            continue;
        }
        std::vector<items::ItemRefs*> next;
        for (auto* other : ItemsOfGroup(item->groupId)) {
            if (other != item && next.size() < 2) {
                next.push_back(other);
            }
        }
        // One buried item of the two is enough, as the hint then has to pull something out from
        // inside the heap.
        if (std::any_of(next.begin(), next.end(), under)) {
            tapped = item;
            taken = next;
        }
    }
    ASSERT_NE(tapped, nullptr) << "no item the hint takes lies under another";
    Tap(tapped);
    Settle(1.0f);
    const int target = tapped->groupId;
    ClickHint();
    for (auto* item : ItemsOfGroup(target)) {
        // Three items of the group must be out of the box: the tapped one and the two predicted
        // ones. Any further copy of the group must still be in it.
        const bool expected = item == tapped || std::find(taken.begin(), taken.end(), item) != taken.end();
        EXPECT_EQ(item->state != State::None, expected) << "Item" << item->itemId;
    }
    for (auto* item : taken) {
        EXPECT_TRUE(item->usedByHint);
    }
    for (auto* item : Items().items) {
        if (item->groupId != target) {
            EXPECT_EQ(item->state, State::None) << "Item" << item->itemId << " left the box";
        }
    }
    Settle(3.0f);
    EXPECT_EQ(CountIn(target, State::Matched), 3);
    // The heap that lost an item from inside settles again and stays in the box.
    for (auto* item : Items().items) {
        // The heap must come to rest within bounds: not sunk through the floor, not pushed out
        // sideways, and with each remaining body frozen again.
        if (item->state == State::None) {
            EXPECT_GT(item->transform().Position().y, -0.5f);
            EXPECT_LT(std::abs(item->transform().Position().x), 3.0f);
            EXPECT_TRUE(item->body->IsFrozen()) << "Item" << item->itemId << " still moves";
        }
    }
}

TEST_F(HintUseTest, TheItemUnderTheFingerMayBeTakenAndItsReleasePlacesNothing) {
    StartLevel();
    const int target = FirstBoxItem()->groupId;
    // The tray is empty, so the hint will take the group of the first box item. Holding an item of
    // that group makes it a candidate for the hint.
    auto* held = TappableItem([target](auto* i) { return i->groupId == target; });
    ASSERT_NE(held, nullptr);
    const auto point = session->ScreenPointOf(*held);
    runtime.input.SetPointer(true, *point);
    // The press needs some frames before the item becomes the selected one. The pointer stays
    // down, so the click below happens in the middle of a touch.
    session->StepFrames(3);
    ASSERT_EQ(Items().selectedItem, held);
    // A script clicks the hint button while the finger rests on the item.
    ASSERT_TRUE(HintBtn().Click());
    EXPECT_EQ(held->state, State::Placed);
    runtime.input.SetPointer(false, *point);
    session->StepFrames(3);
    // A placement by the finger would leave an item out of the box without the usedByHint flag, so
    // the count of such items shows whether the release did anything.
    const int placedByTap =
        static_cast<int>(std::count_if(Items().items.begin(), Items().items.end(),
                                       [](auto* i) { return i->state != State::None && !i->usedByHint; }));
    EXPECT_EQ(placedByTap, 0) << "the release placed nothing";
    Settle(2.0f);
    EXPECT_EQ(CountIn(target, State::Matched), 3);
    // The finger had already selected this item, so its final scale must be that of a placed item,
    // whatever the touch had done to it.
    EXPECT_NEAR(held->toScale->LocalScale().x, Items().settings.itemScaleWhenPlaced, 1e-3f);
}

TEST_F(HintUseTest, OneFreePlaceAndNoPairSpendsNothingMovesNothingAndTheCooldownStillRuns) {
    StartLevel(SixGroups);
    // Five singles leave one place free. Finishing any of them takes two more items, so no group
    // can be completed.
    TapGroups({0, 1, 2, 3, 4});
    ASSERT_EQ(TrayGroups().size(), 5u);
    EXPECT_FALSE(HintBtn().interactable) << "one free place and no pair: a hint cannot help";
    // The button takes no click now; the logic must refuse one all the same (a script's late click).
    Hub<hints::HintsLogic>().TryUseHint();
    EXPECT_EQ(Hints().hintsCount, 3);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 0);
    EXPECT_EQ(TrayGroups().size(), 5u);
    // The refused attempt starts the cooldown as well. It is read from the scene description
    // because no counter changes here.
    EXPECT_TRUE(Cooldown()["hintsDisabled"].get<bool>());
    session->StepSeconds(1.1f);
    EXPECT_FALSE(Cooldown()["hintsDisabled"].get<bool>());
}

TEST_F(HintUseTest, APairWaitingForItsThirdTakesTheLastFreePlace) {
    StartLevel(SixGroups);
    // Five items again, but group 3 is a pair and lacks one item, which fits the last place. After
    // the match the singles of groups 0, 1 and 2 remain, hence three in the tray.
    TapGroups({0, 1, 2, 3, 3});
    ASSERT_EQ(TrayGroups().size(), 5u);
    EXPECT_TRUE(HintBtn().interactable);
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 2);
    Settle(2.0f);
    EXPECT_EQ(CountIn(3, State::Matched), 3);
    EXPECT_EQ(TrayGroups().size(), 3u);
}

TEST_F(HintUseTest, TheFirstLaunchGrantsTheStartAmountOnceAndARelaunchKeepsTheCount) {
    // The record holds zero hints and no session count, and the start amount of three is still
    // granted on top of it.
    StoreRecord(R"({"dataVersion":1.0,"hints":0})");
    StartLevel();
    EXPECT_EQ(Hints().hintsCount, 3);
    EXPECT_EQ(Hints().visibleHintsCount, 3);
    ClickHint();
    ASSERT_EQ(Hints().hintsCount, 2);
    // The relaunch must load the stored 2. A repeated grant would show as 5, or as 3 if it
    // replaced the count.
    session->Relaunch();
    Settle(2.0f);
    EXPECT_EQ(Hints().hintsCount, 2) << "no second grant";
    EXPECT_EQ(Hints().visibleHintsCount, 2);
}

TEST_F(HintUseTest, AFreshLevelResetsTheHintsUsedAndAContinuedOneKeepsThem) {
    StartLevel();
    ClickHint();
    ASSERT_EQ(Hints().hintsUsedAtLevel, 1);
    // Going to the lobby and continuing resumes the same level, so the use made before still
    // counts. StartClassic afterwards begins a new one and clears it.
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    Levels().ContinueClassic();
    session->Step();
    EXPECT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 1);
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    Levels().StartClassic();
    session->Step();
    EXPECT_EQ(Hints().hintsUsedAtLevel, 0);
}

TEST_F(HintUseTest, TheConsoleAddsHintsAndTwoHugeGrantsSaturate) {
    StartLevel();
    EXPECT_EQ(console.Execute("hints 5"), "5 hints were added!");
    EXPECT_EQ(Hints().hintsCount, 8);
    EXPECT_EQ(Hints().visibleHintsCount, 8);
    // The count is 8 here, so adding 2147483647, the largest 32-bit int, would overflow. It has to
    // stop at that value, and the second grant must leave it there.
    console.Execute("hints 2147483647");
    console.Execute("hints 2147483647");
    EXPECT_EQ(Hints().hintsCount, 2147483647);
    EXPECT_EQ(Hints().visibleHintsCount, 2147483647);
}

TEST_F(HintUseTest, NegativeStoredCountsLoadAsZeroWithALogLine) {
    engine::LogCapture log;
    StoreRecord(R"({"dataVersion":1.0,"hints":-4,"hintsUsedAtLevel":-2,"sessionsCount":5})");
    // With no start amount, the zero expected below comes from the negative record alone and not
    // from a grant added to it.
    StartLevel([](GameData& data) { data.hints.hintsAmountAtGameStart = 0; });
    EXPECT_EQ(Hints().hintsCount, 0);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 0);
    EXPECT_TRUE(log.Contains("the record holds -4 hints"));
    EXPECT_TRUE(log.Contains("the record holds -2 hintsUsedAtLevel"));
}

TEST_F(HintUseTest, AClickUnderAPopUpOrWithTimeHeldDoesNothing) {
    StartLevel();
    runtime.time.Hold("pause");
    // Click returns true in each of the three cases, so the button does accept the click and the
    // refusal comes from the code behind it.
    ASSERT_TRUE(HintBtn().Click());
    EXPECT_EQ(Hints().hintsCount, 3);
    runtime.time.Release("pause");
    Items().catchDisabled = true;
    ASSERT_TRUE(HintBtn().Click());
    EXPECT_EQ(Hints().hintsCount, 3);
    Items().catchDisabled = false;
    // No time is stepped between the clicks and this one is spent at once, so the two refused
    // clicks did not start the cooldown.
    ASSERT_TRUE(HintBtn().Click());
    EXPECT_EQ(Hints().hintsCount, 2);
}

TEST_F(HintUseTest, InATourneyOnlyThePlayersTrayItemsCount) {
    StartLevel();
    Levels().StartTourney();
    Settle(2.0f);
    ASSERT_TRUE(Levels().currentLevelVsOpponent);
    // The opponent holds a pair of one group; the player a single of another.
    const int opponentGroup = FirstBoxItem()->groupId;
    int taken = 0;
    for (auto* item : Items().items) {
        // The opponent gets two items of one group. If they counted, that pair would beat the
        // player's single and the hint would bring its third item instead.
        if (item->groupId == opponentGroup && item->state == State::None && taken < 2) {
            Items().SetItemState(item, State::Placed, true, false);
            ++taken;
        }
    }
    // Taken from another group, so that an item sent to the opponent's pair can be told from one
    // sent to the player's single.
    auto* mine = TappableItem([opponentGroup](auto* i) { return i->groupId != opponentGroup; });
    ASSERT_NE(mine, nullptr);
    Tap(mine);
    Settle(1.0f);
    const int myGroup = mine->groupId;
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 2);
    for (auto* item : Items().items) {
        if (item->state == State::Placed && !item->usedByOpponent) {
            EXPECT_EQ(item->groupId, myGroup) << "an item joined the opponent's pair";
        }
    }
    Settle(2.0f);
    EXPECT_EQ(CountIn(myGroup, State::Matched), 3);
}

TEST_F(HintUseTest, FewerThanNeededLeftInTheBoxSpendsNothingAndMovesNothing) {
    StartLevel();
    Levels().StartTourney();
    Settle(2.0f);
    auto* mine = TapGroup(FirstBoxItem()->groupId);
    ASSERT_NE(mine, nullptr);
    Settle(1.0f);
    // The opponent takes all but one of the rest of the player's group.
    const int group = mine->groupId;
    // The player has one item of the group in the tray and needs two more. The loop hands box
    // items to the opponent until one is left, so the hint cannot finish the group.
    int left = CountIn(group, State::None);
    for (auto* item : Items().items) {
        if (item->groupId == group && item->state == State::None && left > 1) {
            Items().SetItemState(item, State::Placed, true, false);
            --left;
        }
    }
    ASSERT_EQ(CountIn(group, State::None), 1);
    // The whole tray is compared, so a change of order or a half-finished hint would show as well
    // as a changed count.
    const auto trayBefore = TrayGroups();
    ClickHint();
    EXPECT_EQ(Hints().hintsCount, 3);
    EXPECT_EQ(Hints().hintsUsedAtLevel, 0);
    EXPECT_EQ(TrayGroups(), trayBefore);
}

}  // namespace game::testing
