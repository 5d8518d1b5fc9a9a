/*
 * Starts a new player's level, lets the heap settle and taps one reachable item, which must become
 * the tray's only group.
 */
#include "game/GameTestFixture.h"

namespace game::testing {

TEST_F(GameTest, NewPlayerStartsALevelAndCanTapAnItemIntoTheTray) {
    Start();
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    ASSERT_FALSE(Items().items.empty());
    Settle();
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    Tap(item);
    EXPECT_EQ(item->state, items::EnumItemState::Placed);
    EXPECT_EQ(TrayGroups().size(), 1u);
}

}  // namespace game::testing
