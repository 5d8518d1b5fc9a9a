#include "game/GameTestFixture.h"

#include "engine/physics/RigidBody.h"

namespace game::testing {

using items::EnumItemState;
using items::ItemRefs;

class ReleaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Four finished levels: the next is the second cycled level, six groups of three.
        StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 4})");
    }
    // The group at every opened place, front to back; -1 for an empty place.
    std::vector<int> PlaceGroups() {
        std::vector<int> groups;
        for (auto* place : Levels().OpenedPlaces()) {
            groups.push_back(place->item ? place->item->groupId : -1);
        }
        return groups;
    }
    // Lies on the floor between the walls, where a finger can reach it.
    void ExpectInTheBox(const ItemRefs* item) {
        const glm::vec3 p = item->transform().Position();
        EXPECT_GT(p.y, -0.05f) << "Item" << item->itemId << " is under the floor";
        EXPECT_LT(p.y, 2.5f) << "Item" << item->itemId;
        EXPECT_LT(std::abs(p.x), 3.1f) << "Item" << item->itemId;
        EXPECT_LT(std::abs(p.z), 4.1f) << "Item" << item->itemId;
        EXPECT_FALSE(item->body->IsKinematic());
        EXPECT_EQ(item->place, nullptr);
    }
};

TEST_F(ReleaseTest, AReleasedItemFallsBackIntoTheBoxAndCanBeTappedAgain) {
    Start();
    Settle();
    ItemRefs* item = TapGroup(3);
    ASSERT_NE(item, nullptr);
    session->StepSeconds(1.0f);  // it stands in the tray
    engine::LogCapture log;
    Items().SetItemState(item, EnumItemState::None);
    EXPECT_EQ(item->prevState, EnumItemState::Placed);
    Settle(2.5f);
    ExpectInTheBox(item);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "fell out of the box"));
    EXPECT_TRUE(Levels().itemsGroupsIdsAtPlaces->empty());
    EXPECT_NE(TappableItem([item](ItemRefs* i) { return i == item; }), nullptr) << "on top of the heap";
}

TEST_F(ReleaseTest, ReleasingAFullTraySendsEveryItemBackIntoTheBox) {
    // The tray-full offer stays away: the release itself is under test here.
    Start(1, [](GameData& d) { d.levels.noFreePlacesViewShowAtItemPlacedDelay = 1000.0f; });
    Settle();
    for (int group = 0; group < 6; ++group) {
        ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
    }
    session->StepSeconds(1.0f);
    const std::vector<ItemRefs*> tray = Items().ItemsInTray();
    ASSERT_EQ(tray.size(), 6u);
    engine::LogCapture log;
    // Each release re-sorts the tray; a walk over the places would skip every item that moves up.
    Items().ReleaseItems(Items().ItemsInTray());
    EXPECT_EQ(PlaceGroups(), std::vector<int>(6, -1));
    EXPECT_TRUE(Levels().itemsGroupsIdsAtPlaces->empty());
    for (ItemRefs* item : tray) {
        EXPECT_EQ(item->state, EnumItemState::None) << "Item" << item->itemId;
    }
    Settle(3.0f);
    for (ItemRefs* item : tray) {
        ExpectInTheBox(item);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "fell out of the box"));
    EXPECT_TRUE(Items().HasFreeOpenedPlace());
    ASSERT_NE(TapGroup(tray.front()->groupId), nullptr) << "play goes on";
}

// The tray closes up behind a released item and stands sorted again.
struct ReleaseSortCase {
    const char* name;
    std::vector<int> taps;
    int releasedGroup;
    std::vector<int> before, after;
    friend void PrintTo(const ReleaseSortCase& c, std::ostream* os) { *os << c.name; }
};

class ReleaseSortTest : public ReleaseTest, public ::testing::WithParamInterface<ReleaseSortCase> {};

TEST_P(ReleaseSortTest, TheTrayIsSortedAgain) {
    const auto& c = GetParam();
    Start();
    Settle();
    for (int group : c.taps) {
        ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
    }
    ASSERT_EQ(PlaceGroups(), c.before);
    ItemRefs* released = nullptr;
    for (auto* item : Items().ItemsInTray()) {
        if (item->groupId == c.releasedGroup) {
            released = item;
        }
    }
    ASSERT_NE(released, nullptr);
    Items().SetItemState(released, EnumItemState::None);
    EXPECT_EQ(PlaceGroups(), c.after);
    session->StepSeconds(1.0f);
    for (auto* place : Levels().OpenedPlaces()) {
        if (place->item) {
            const glm::vec3 target = place->transform().Position() + Items().settings.itemOffsetAtPlace;
            EXPECT_LT(glm::distance(place->item->transform().Position(), target), 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, ReleaseSortTest,
    ::testing::Values(
        ReleaseSortCase{"FrontItemLeaves", {0, 1, 2}, 0, {0, 1, 2, -1, -1, -1}, {1, 2, -1, -1, -1, -1}},
        // The pair of 0 becomes one: the pair of 1 moves to the front.
        ReleaseSortCase{"BiggerGroupMovesUp", {0, 0, 1, 1}, 0, {0, 0, 1, 1, -1, -1}, {1, 1, 0, -1, -1, -1}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace game::testing
