/*
 * Checks how the game's area is fitted into a window between a narrowest and a widest aspect,
 * centred where the window goes beyond them, and how points map between the two.
 */
#include "engine/graphics/GameArea.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct AreaCase {
    const char* name;
    glm::ivec2 window;
    glm::ivec2 origin;
    glm::ivec2 size;
};

constexpr float kTallest = 18.0f / 39.0f;

TEST(GameAreaTest, TheAreaIsTheWindowFrom18By39To3By4AndCentredBeyond) {
    // 400 x 1200 is too tall, so the height becomes 400 * 39 / 18 = 867 rounded, and half of the
    // 333 left over is cut to 166. 1280 x 720 is too wide: 720 * 0.75 = 540, with 370 on either
    // side.
    const AreaCase cases[] = {
        {"default portrait", {540, 960}, {0, 0}, {540, 960}},
        {"exactly 18:39", {450, 975}, {0, 0}, {450, 975}},
        {"taller than 18:39", {400, 1200}, {0, 166}, {400, 867}},
        {"a tall phone window", {400, 1000}, {0, 66}, {400, 867}},
        {"exactly 3:4", {768, 1024}, {0, 0}, {768, 1024}},
        {"landscape 16:9", {1280, 720}, {370, 0}, {540, 720}},
        {"full HD landscape", {1920, 1080}, {555, 0}, {810, 1080}},
        {"square", {1000, 1000}, {125, 0}, {750, 1000}},
        {"minimised", {0, 0}, {0, 0}, {0, 0}},
    };
    for (const AreaCase& c : cases) {
        const GameArea area = GameArea::Fit(c.window, kTallest, 0.75f);
        EXPECT_EQ(area.origin, c.origin) << c.name;
        EXPECT_EQ(area.size, c.size) << c.name;
    }
}

TEST(GameAreaTest, WindowPointsAndAreaPointsMapBothWays) {
    const GameArea wide = GameArea::Fit({1280, 720}, kTallest, 0.75f);
    EXPECT_EQ(wide.FromWindow({640.0f, 360.0f}), glm::vec2(270.0f, 360.0f));
    // The point lies left of the area, which starts at x = 370, so neither mapping may clamp.
    EXPECT_EQ(wide.ToWindow(wide.FromWindow({17.0f, 5.0f})), glm::vec2(17.0f, 5.0f));
    const GameArea tall = GameArea::Fit({400, 1000}, kTallest, 0.75f);
    EXPECT_EQ(tall.FromWindow({200.0f, 66.0f}), glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(tall.ToWindow(tall.FromWindow({3.0f, 990.0f})), glm::vec2(3.0f, 990.0f));
}

}  // namespace
}  // namespace engine
