/*
 * Checks how GameArea fits a playing area of limited width into a window, and how points convert
 * between the two. Fit takes the window size and the widest allowed ratio of width to height.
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

TEST(GameAreaTest, TheAreaIsTheWindowUpTo3By4AndCentredBeyond) {
    const AreaCase cases[] = {
        {"default portrait", {540, 960}, {0, 0}, {540, 960}},
        {"taller than 18:39", {400, 1200}, {0, 0}, {400, 1200}},
        {"exactly 3:4", {768, 1024}, {0, 0}, {768, 1024}},
        {"landscape 16:9", {1280, 720}, {370, 0}, {540, 720}},
        {"full HD landscape", {1920, 1080}, {555, 0}, {810, 1080}},
        {"square", {1000, 1000}, {125, 0}, {750, 1000}},
        {"minimised", {0, 0}, {0, 0}, {0, 0}},
    };
    for (const AreaCase& c : cases) {
        const GameArea area = GameArea::Fit(c.window, 0.75f);
        EXPECT_EQ(area.origin, c.origin) << c.name;
        EXPECT_EQ(area.size, c.size) << c.name;
    }
}

TEST(GameAreaTest, WindowPointsAndAreaPointsMapBothWays) {
    const GameArea area = GameArea::Fit({1280, 720}, 0.75f);
    EXPECT_EQ(area.FromWindow({640.0f, 360.0f}), glm::vec2(270.0f, 360.0f));
    // This point lies left of the area, at x = 17 - 370 = -353, so neither conversion may clamp.
    EXPECT_EQ(area.ToWindow(area.FromWindow({17.0f, 5.0f})), glm::vec2(17.0f, 5.0f));
}

}  // namespace
}  // namespace engine
