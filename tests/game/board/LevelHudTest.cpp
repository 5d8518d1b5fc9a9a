// The row above the box in a running classic level (the pause button, the stars counter, the clock and
// the multiplier): every one shows, inside the screen and clear of the others, on every screen shape.
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <string>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

class LevelHudTest : public GameTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(LevelHudTest, TheRowAboveTheBoxShowsEveryElementApart) {
    const glm::ivec2 screen = GetParam();
    runtime.screen.width = screen.x;
    runtime.screen.height = screen.y;
    // A returning player's classic level with the clock, the stars and their multiplier.
    StoreRecord(R"({"dataVersion": 1.0, "sessionsCount": 1, "completeLevelsCount": 3})");
    Start();
    Settle(2.0f);
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);

    std::vector<std::pair<std::string, engine::Rect>> row;
    for (const char* path :
         {"Canvas/Board/PauseBtn", "Canvas/Stars", "Canvas/Board/Timer", "Canvas/StarsMultiplier"}) {
        const auto* object = session->Scene().FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_TRUE(object->ActiveInHierarchy()) << path << " is not shown";
        const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(rect.min.x, 0.0f) << path;
        EXPECT_LE(rect.max.x, static_cast<float>(screen.x)) << path;
        EXPECT_LE(rect.max.y, static_cast<float>(screen.y)) << path;
        row.emplace_back(path, rect);
    }
    for (size_t a = 0; a < row.size(); ++a) {
        for (size_t b = a + 1; b < row.size(); ++b) {
            const glm::vec2 shared = row[a].second.Intersect(row[b].second).Size();
            EXPECT_TRUE(shared.x <= 0.0f || shared.y <= 0.0f)
                << row[a].first << " covers " << row[b].first << " at " << screen.x << "x" << screen.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelHudTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340),
                                           glm::ivec2(960, 1280)),
                         [](const auto& test) { return fmt::format("{}x{}", test.param.x, test.param.y); });

}  // namespace
}  // namespace game::testing
