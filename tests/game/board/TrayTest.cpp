#include "game/GameTestFixture.h"

#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/wallet/LivesFeature.h"

namespace game::testing {

using items::EnumItemState;

class TrayTest : public GameTest {
protected:
    // Records the tray's groups every time it is sorted.
    void WatchSorts() {
        // The subscription is kept in a member so that it outlives this call and goes on recording
        // during the test.
        _sortWatch = Items().OnItemsSortedAtPlaces.Subscribe([this] { sorts.push_back(TrayGroups()); });
    }
    // One entry for each sort after WatchSorts was called, oldest first, so sorts[5] is the tray
    // after the sixth sort.
    std::vector<std::vector<int>> sorts;

private:
    // Declared after sorts, so it is destroyed before the vector its handler writes to.
    engine::Subscription _sortWatch;
};

TEST_F(TrayTest, ATapPlacesTheItemAndTheTrayKeepsAGroupTogether) {
    Start();
    Settle();
    WatchSorts();
    ASSERT_NE(TapGroup(0), nullptr);
    ASSERT_NE(TapGroup(1), nullptr);
    ASSERT_NE(TapGroup(1), nullptr);
    // A, B, then a second B: the bigger group moves to the front.
    EXPECT_EQ(TrayGroups(), (std::vector<int>{1, 1, 0}));
    // The level's own list reads 0, 1, 1 while the tray reads 1, 1, 0: the two are separate orders
    // and must not be swapped for each other.
    EXPECT_EQ(*Levels().itemsGroupsIdsAtPlaces, (std::vector<int>{0, 1, 1}));
}

TEST_F(TrayTest, TheThirdOfAGroupStandsFirstThenMatchesAndTheGapCloses) {
    Start();
    Settle();
    WatchSorts();
    // Group 1 gets its third item only with the last tap, so no match can happen earlier and each
    // of the six placements leaves its own sort to look at.
    for (int group : {0, 0, 1, 1, 2, 1}) {
        ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
    }
    // A, A, B, B, C and a third B: B, B, B, A, A, C before the match takes the three B.
    ASSERT_GE(sorts.size(), 6u);
    // This has to come from the recorded sorts, because the match later removes the three items
    // and the tray no longer shows this order.
    EXPECT_EQ(sorts[5], (std::vector<int>{1, 1, 1, 0, 0, 2}));
    // A second of frames gives the match and the flights time to end before places and scales are
    // read.
    session->StepSeconds(1.0f);
    EXPECT_EQ(TrayGroups(), (std::vector<int>{0, 0, 2}));
    // Matched items can still be found by group; they are switched off in the scene, not dropped
    // from the list.
    for (auto* item : ItemsOfGroup(1)) {
        EXPECT_EQ(item->state, EnumItemState::Matched);
        EXPECT_FALSE(item->gameObject().ActiveInHierarchy());
    }
    // The flights have ended at the places, scaled for the tray.
    for (auto* place : Levels().OpenedPlaces()) {
        // Three of the places are empty by now, and those have no item to measure.
        if (place->item) {
            const glm::vec3 target = place->transform().Position() + Items().settings.itemOffsetAtPlace;
            EXPECT_LT(glm::distance(place->item->transform().Position(), target), 1e-3f);
            EXPECT_NEAR(place->item->toScale->LocalScale().x, Items().settings.itemScaleWhenPlaced, 1e-4f);
        }
    }
}

TEST_F(TrayTest, SlidingOffTheItemCancelsTheTap) {
    Start();
    Settle();
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    auto point = session->ScreenPointOf(*item);
    runtime.input.SetPointer(true, *point);
    // The pointer stays down for these frames, so the item is selected and has time to grow before
    // it is measured.
    session->StepFrames(10);
    EXPECT_EQ(Items().selectedItem, item);
    EXPECT_GT(item->toScale->LocalScale().x, 1.05f);
    runtime.input.SetPointer(true, glm::vec2(5.0f, 5.0f));  // the sky: no item there
    // One frame with the pointer still down but away from the item, so the game sees the slide
    // before it sees the release.
    session->Step();
    runtime.input.SetPointer(false, glm::vec2(5.0f, 5.0f));
    // Time for the scale to return to exactly 1 after the cancelled tap.
    session->StepFrames(10);
    EXPECT_EQ(item->state, EnumItemState::None);
    EXPECT_EQ(Items().selectedItem, nullptr);
    EXPECT_FLOAT_EQ(item->toScale->LocalScale().x, 1.0f);
    EXPECT_TRUE(TrayGroups().empty());
}

TEST_F(TrayTest, NothingIsSelectedWhileTheGameIsFrozen) {
    Start();
    Settle();
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    // With a time scale of 0 the tap must leave neither a selection nor a changed item state.
    runtime.time.timeScale = 0.0f;
    Tap(item);
    EXPECT_EQ(Items().selectedItem, nullptr);
    EXPECT_EQ(item->state, EnumItemState::None);
    runtime.time.timeScale = 1.0f;
}

// Groups of equal size keep the order in which they came, whatever their ids.
struct TrayOrderCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<int> taps;
    std::vector<int> tray;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const TrayOrderCase& c, std::ostream* os) { *os << c.name; }
};

class TrayOrderTest : public TrayTest, public ::testing::WithParamInterface<TrayOrderCase> {};

// The tray is read right after the last tap. No case taps a group three times, so no match takes
// items away first.
TEST_P(TrayOrderTest, AfterTheTaps) {
    const auto& c = GetParam();
    Start();
    Settle();
    for (int group : c.taps) {
        ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
    }
    EXPECT_EQ(TrayGroups(), c.tray);
}

// Sorting equal groups by id would turn taps 2, 1 into 1, 2 and fail the first case. In the last
// one group 1 holds two items against one, so it passes the earlier 2.
INSTANTIATE_TEST_SUITE_P(Board, TrayOrderTest,
                         ::testing::Values(TrayOrderCase{"HigherIdFirst", {2, 1}, {2, 1}},
                                           TrayOrderCase{"PairsHigherIdFirst", {2, 2, 1, 1}, {2, 2, 1, 1}},
                                           TrayOrderCase{"ThreeSingles", {1, 2, 0}, {1, 2, 0}},
                                           TrayOrderCase{"BiggerGroupFirst", {2, 1, 1}, {1, 1, 2}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TrayTest, ItemsAHintBringsStandInTheOrderOfTheirXInTheWorld) {
    Start();
    Settle();
    // Two free items of different groups, well apart in x; the one further right is brought first.
    items::ItemRefs* left = nullptr;
    items::ItemRefs* right = nullptr;
    // The search doesn't stop at the first pair that fits, so the last one found is used. Both
    // pointers are set together, which is why checking left alone is enough.
    for (auto* a : ItemsOfGroup(0)) {
        for (auto* b : ItemsOfGroup(1)) {
            // A clear distance keeps the expected order from hanging on a tiny difference in x.
            if (std::abs(a->transform().Position().x - b->transform().Position().x) > 0.5f) {
                const bool aLeft = a->transform().Position().x < b->transform().Position().x;
                left = aLeft ? a : b;
                right = aLeft ? b : a;
            }
        }
    }
    ASSERT_NE(left, nullptr);
    // The last argument is what the two halves of this test vary: with true the tray orders these
    // single items by x, with false by arrival.
    Items().SetItemState(right, EnumItemState::Placed, false, true);
    Items().SetItemState(left, EnumItemState::Placed, false, true);
    EXPECT_EQ(Levels().places[0]->item, left) << "smallest x first";
    EXPECT_EQ(Levels().places[1]->item, right);
    // Brought by the player instead, they keep the order they came in.
    Items().SetItemState(right, EnumItemState::None);
    // Both items leave the tray before the second half, so the new placements start from empty
    // places.
    Items().SetItemState(left, EnumItemState::None);
    Items().SetItemState(right, EnumItemState::Placed, false, false);
    Items().SetItemState(left, EnumItemState::Placed, false, false);
    EXPECT_EQ(Levels().places[0]->item, right);
    EXPECT_EQ(Levels().places[1]->item, left);
}

class CapacityTest : public TrayTest {
protected:
    // The record has to be in the store before Start, since the level is chosen from it when the
    // game starts.
    void SetUp() override {
        TrayTest::SetUp();
        // Four finished levels: the next is the second cycled level, six groups of three.
        StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 4})");
    }
    // Takes one item from each of six groups, so no match can free a place. A failed ASSERT here
    // ends only this helper; the calling test goes on.
    void FillTrayWithSixGroups() {
        for (int group = 0; group < 6; ++group) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
        }
    }
};

TEST_F(CapacityTest, SixPlacesWithoutTheExtraOneAndAFullTrayTakesNoMore) {
    Start();
    ASSERT_EQ(Levels().places.size(), 7u);
    EXPECT_TRUE(Levels().places.back()->isClosed);
    EXPECT_EQ(Levels().OpenedPlaces().size(), 6u);
    Settle();
    FillTrayWithSixGroups();
    EXPECT_EQ(TrayGroups().size(), 6u);

    // Items can still be tapped on the board, so the refusal below comes from the full tray and
    // not from a lack of targets.
    auto* extra = TappableItem();
    ASSERT_NE(extra, nullptr);
    Tap(extra);
    session->StepFrames(10);
    EXPECT_EQ(extra->state, EnumItemState::None);
    EXPECT_FLOAT_EQ(extra->toScale->LocalScale().x, 1.0f);
    EXPECT_EQ(Items().selectedItem, nullptr);
}

TEST_F(CapacityTest, PlacingWithoutAFreePlaceIsRefusedAndTheItemStaysWhole) {
    Start();
    Settle();
    FillTrayWithSixGroups();
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    engine::LogCapture log;
    // Calls the state change directly, without a tap, to reach the refusal inside SetItemState
    // itself.
    Items().SetItemState(item, EnumItemState::Placed, true, false);
    EXPECT_EQ(item->state, EnumItemState::None);
    EXPECT_EQ(item->place, nullptr);
    // The item must stay under physics; a kinematic body would leave it hanging on the board
    // although it was never placed.
    EXPECT_FALSE(item->body->IsKinematic());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be placed"));
}

TEST_F(CapacityTest, TheExtraPlaceOpensOnAWatchedRewardedAdOnly) {
    Start();
    auto& adsHub = Hub<game::ads::AdsFeature>();
    int opened = 0;
    auto watch = Levels().OnAdditionalPlaceOpened.Subscribe([&] { ++opened; });
    // The type and placement are set before OnWatched is raised, because the event itself carries
    // only whether the ad was watched.
    adsHub.lastAdType = game::ads::EnumAdType::Rewarded;
    adsHub.lastAdPlacement = game::ads::EnumAdPlacementType::NoMorePlaces;
    // Watched to the end but for another placement, so the place stays closed.
    adsHub.OnWatched.Raise(true);
    adsHub.lastAdPlacement = game::ads::EnumAdPlacementType::AdditionalPlace;
    // The right placement, but not watched to the end, so still nothing opens.
    adsHub.OnWatched.Raise(false);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Levels().OpenedPlaces().size(), 6u);

    // Type and placement are still set from above; only the result changes, and six open places
    // become seven.
    adsHub.OnWatched.Raise(true);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Levels().additionalPlaceOpened);
    EXPECT_EQ(Levels().OpenedPlaces().size(), 7u);
    EXPECT_FALSE(Levels().refs.openPlaceBtn->gameObject().ActiveSelf());

    // A continued level keeps it; a fresh one closes it again.
    Levels().ContinueClassic();
    EXPECT_EQ(Levels().OpenedPlaces().size(), 7u);
    Levels().StartClassic();
    EXPECT_FALSE(Levels().additionalPlaceOpened);
    EXPECT_EQ(Levels().OpenedPlaces().size(), 6u);
    EXPECT_TRUE(Levels().refs.openPlaceBtn->gameObject().ActiveSelf());
}

// Under its button the extra place keeps the tray's look (the button is what shows there); open, it
// is a place like the others.
TEST_F(CapacityTest, TheExtraPlaceKeepsTheTraysLookUnderItsButtonAndOnceOpened) {
    const auto looksLocked = [this] {
        session->Step();
        const auto look = [](levels::PlaceRefs* place) {
            return place->gameObject().GetComponent<engine::MeshRenderer>()->parts;
        };
        EXPECT_EQ(look(Levels().places.front()), look(Levels().places[1]));
        return look(Levels().places.back()) != look(Levels().places.front());
    };
    Start();
    EXPECT_TRUE(Levels().places.back()->isClosed);
    EXPECT_FALSE(looksLocked()) << "the button stands on it";

    auto& adsHub = Hub<game::ads::AdsFeature>();
    adsHub.lastAdType = game::ads::EnumAdType::Rewarded;
    adsHub.lastAdPlacement = game::ads::EnumAdPlacementType::AdditionalPlace;
    adsHub.OnWatched.Raise(true);
    ASSERT_FALSE(Levels().places.back()->isClosed);
    EXPECT_FALSE(looksLocked()) << "opened";
}

// The tutorial hides the extra place's button: its closed place must not pass for a free one, and is
// drawn darker, with a lock on it.
TEST_F(TrayTest, TheTutorialsClosedExtraPlaceLooksLocked) {
    playTutorial = true;
    Start();
    ASSERT_TRUE(Levels().places.back()->isClosed);
    ASSERT_FALSE(Levels().refs.openPlaceBtn->gameObject().ActiveInHierarchy());
    session->Step();
    const auto* last = Levels().places.back()->gameObject().GetComponent<engine::MeshRenderer>();
    const auto* first = Levels().places.front()->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_NE(last->parts, first->parts);
    // Darker than an open place, with more than the place's box on it.
    ASSERT_GT(last->parts->size(), 1u);
    const glm::vec4 closed = last->parts->front().color;
    const glm::vec4 open = first->parts->front().color;
    EXPECT_LT(closed.r + closed.g + closed.b, open.r + open.g + open.b);
}

TEST_F(CapacityTest, TheExtraPlaceButtonAsksNoAdAndStaysDisabledWhileNoAdIsReady) {
    // No ad ever fills: the frames of the lobby's play tap would otherwise load one.
    dynamic_cast<engine::LocalAdService&>(runtime.services.Ads()).Faults().fill = false;
    Start();
    auto* button = Levels().refs.openPlaceBtn;
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(button->Click());
}

// A game left with a full tray or on the time-is-up offer loses that level, and it costs a life.
struct LeftGameCase {
    const char* name;
    const char* record;
    bool waitingForContinue;
    // True when the saved level must be dropped and exactly one life paid; false when it is
    // continued at no cost.
    bool discarded;
};

class LeftGameTest : public GameTest, public ::testing::WithParamInterface<LeftGameCase> {};

TEST_P(LeftGameTest, AtStartUp) {
    const auto& c = GetParam();
    StoreRecord(c.record);
    // Only builds the game, which leaves room to set the flag and subscribe before the first step
    // pays the life.
    Build();
    Hub<game::clock::TimerFeature>().waitingForContinue = c.waitingForContinue;
    int livesPaid = 0;
    auto watch = Hub<wallet::LivesFeature>().OnPayLife.Subscribe([&] { ++livesPaid; });
    session->Step();
    EXPECT_EQ(livesPaid, c.discarded ? 1 : 0);
    // The flag is cleared in every case, so one offer can't cost a second life at a later start.
    EXPECT_FALSE(Hub<game::clock::TimerFeature>().waitingForContinue);
    if (c.discarded) {
        // Nothing was left to continue: a fresh level started.
        EXPECT_FALSE(Levels().isLevelContinued);
    } else {
        EXPECT_TRUE(Levels().isLevelContinued);
        // A continued level keeps all three entries of the record.
        EXPECT_EQ(Levels().itemPairsToGenerate->size(), 3u);
    }
}

// Six ids fill the six places open by default. Each group has two in the tray, so no match could
// free one.
constexpr const char* kSixInTray =
    R"({"dataVersion":1.0,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0},{"copies":3,"groupId":1,"modelId":1},{"copies":6,"groupId":2,"modelId":2}],"itemsGroupsIdsAtPlaces":[0,0,1,1,2,2]})";
// Five ids leave one of the six places free, so the level can go on.
constexpr const char* kFiveInTray =
    R"({"dataVersion":1.0,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0},{"copies":3,"groupId":1,"modelId":1},{"copies":6,"groupId":2,"modelId":2}],"itemsGroupsIdsAtPlaces":[0,0,1,1,2]})";
// The same six ids, but the opened extra place makes seven, and one is free.
constexpr const char* kSixWithExtraPlace =
    R"({"dataVersion":1.0,"additionalPlaceOpened":true,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0},{"copies":3,"groupId":1,"modelId":1},{"copies":6,"groupId":2,"modelId":2}],"itemsGroupsIdsAtPlaces":[0,0,1,1,2,2]})";

// FiveOfSix and TimeIsUpOffer share one record, so the waiting flag alone turns a continued level
// into a lost one.
INSTANTIATE_TEST_SUITE_P(Board, LeftGameTest,
                         ::testing::Values(LeftGameCase{"FullTray", kSixInTray, false, true},
                                           LeftGameCase{"FiveOfSix", kFiveInTray, false, false},
                                           LeftGameCase{"SixOfSeven", kSixWithExtraPlace, false, false},
                                           LeftGameCase{"TimeIsUpOffer", kFiveInTray, true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace game::testing
