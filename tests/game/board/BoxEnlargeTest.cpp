/*
 * Starts a level on screens of different shapes and checks that the side walls take their x from
 * the two configured offsets, held at the end values beyond 18:39 and 3:4.
 */
#include "game/GameTestFixture.h"

namespace game::testing {

// The box walls follow the screen's shape: the walls of 18:39 on tall screens, those of 3:4 on wide
// ones, in proportion between.
struct BoxWallsCase {
    const char* name;
    int width, height;
    float leftX, rightX;
    // GoogleTest finds this by argument lookup and prints the case name in place of raw bytes.
    friend void PrintTo(const BoxWallsCase& c, std::ostream* os) { *os << c.name; }
};

class BoxEnlargeTest : public GameTest, public ::testing::WithParamInterface<BoxWallsCase> {};

TEST_P(BoxEnlargeTest, WallsAtLevelStart) {
    const auto& c = GetParam();
    // Set before Start, because the walls are read straight after it.
    runtime.screen.width = c.width;
    runtime.screen.height = c.height;
    Start(1, [](GameData& d) {
        d.items.boxLeftWallOffsetFor18x39And3x4 = {2.0f, 3.0f};
        d.items.boxRigthWallOffsetFor18x39And3x4 = {2.2f, 3.4f};
    });
    const auto& walls = Levels().refs.box;
    EXPECT_NEAR(walls.leftWall->Position().x, c.leftX, 1e-3f);
    EXPECT_NEAR(walls.rightWall->Position().x, c.rightX, 1e-3f);
    // Only x moves.
    const auto& layout = TestData().layout;
    EXPECT_FLOAT_EQ(walls.leftWall->Position().y, layout.leftWall.position.y);
    EXPECT_FLOAT_EQ(walls.leftWall->Position().z, layout.leftWall.position.z);
    EXPECT_FLOAT_EQ(walls.rightWall->Position().y, layout.rightWall.position.y);
}

// The blend is linear in width / height. For 9:16, (0.5625 - 0.4615) / (0.75 - 0.4615) = 0.35, so
// left is -(2 + 0.35 * 1) = -2.35 and right is 2.2 + 0.35 * 1.2 = 2.62.
INSTANTIATE_TEST_SUITE_P(Board, BoxEnlargeTest,
                         ::testing::Values(BoxWallsCase{"Taller", 900, 2100, -2.0f, 2.2f},
                                           BoxWallsCase{"Aspect18x39", 720, 1560, -2.0f, 2.2f},
                                           BoxWallsCase{"Aspect1x2", 540, 1080, -2.1333f, 2.36f},
                                           BoxWallsCase{"Aspect9x16", 1080, 1920, -2.35f, 2.62f},
                                           BoxWallsCase{"Aspect3x4", 1080, 1440, -3.0f, 3.4f},
                                           BoxWallsCase{"Wider", 1600, 1000, -3.0f, 3.4f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace game::testing
