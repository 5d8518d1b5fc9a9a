#include "game/GameTestFixture.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace game::testing {
namespace {

// The box's walls follow the screen's shape while a level runs (a window resized mid-level), and
// the heap stays inside them.
class BoxResizeTest : public GameTest {
protected:
    float LeftWallX() { return Levels().refs.box.leftWall->Position().x; }
    float RightWallX() { return Levels().refs.box.rightWall->Position().x; }
    void SetScreen(int width, int height) {
        runtime.screen.width = width;
        runtime.screen.height = height;
    }
};

TEST_F(BoxResizeTest, AResizedScreenRefitsTheWallsMidLevelAndTheHeapStaysInside) {
    SetScreen(540, 960);
    Start();
    Settle();
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
    const float narrow = LeftWallX();

    // Wider than 3:4 fits the widest box the rule knows; a tall phone the narrowest.
    const struct {
        int width, height;
        float left, right;
    } shapes[] = {{768, 1024, -3.6f, 3.6f}, {390, 845, -2.7f, 2.7f}, {540, 960, narrow, -narrow}};
    for (const auto& shape : shapes) {
        SetScreen(shape.width, shape.height);
        session->Step();
        EXPECT_NEAR(LeftWallX(), shape.left, 1e-4f) << shape.width << "x" << shape.height;
        EXPECT_NEAR(RightWallX(), shape.right, 1e-4f) << shape.width << "x" << shape.height;
        Settle();
        for (items::ItemRefs* item : Items().items) {
            const float x = item->gameObject().transform().Position().x;
            EXPECT_GT(x, LeftWallX())
                << "item " << item->itemId << " at " << shape.width << "x" << shape.height;
            EXPECT_LT(x, RightWallX())
                << "item " << item->itemId << " at " << shape.width << "x" << shape.height;
        }
    }
}

}  // namespace
}  // namespace game::testing
