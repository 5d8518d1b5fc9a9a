#include "app/window/WindowStateFile.h"

#include "app/GameEnvironment.h"
#include "app/bot/BotTestData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GameArea.h"
#include "engine/ui/UiInputSystem.h"
#include "game/GameSession.h"
#include "game/board/BoxEnlargeLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace app::testing {
namespace {

constexpr const char* kPlayButton = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn";

// A landscape window on a screen of two pixels per point: the game shows in a 3:4 area in its
// middle, and a script outside clicks the window's points.
class WindowStateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        environment = std::make_unique<GameEnvironment>(SmallLevels());
        area = engine::GameArea::Fit({1920, 1080}, game::levels::BoxEnlargeLogic::kNarrowestAspect,
                                     game::levels::BoxEnlargeLogic::kWidestAspect);
        environment->runtime.screen.width = area.size.x;
        environment->runtime.screen.height = area.size.y;
        session = std::make_unique<game::GameSession>(environment->runtime, environment->data,
                                                      game::GameSession::FirstScene::Loader);
        session->RunLoader();
        // A returning player far enough in for the game's start to show an interstitial over the
        // lobby, which nobody closes until the test does.
        environment->console.Execute("levels 5");
        environment->adNetwork.Faults().player = engine::HouseAdFaults::Player::Away;
        session->Relaunch();
        session->RunLoader();
    }
    void TearDown() override {
        session.reset();
        environment.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    nlohmann::ordered_json Capture() { return WindowStateFile::Capture(*session, area, kPixelRatio, 0.0); }
    static const nlohmann::ordered_json& Button(const nlohmann::ordered_json& state,
                                                const std::string& path) {
        for (const auto& button : state.at("ui").at("buttons")) {
            if (button.at("path") == path) {
                return button;
            }
        }
        static const nlohmann::ordered_json none;
        ADD_FAILURE() << "no button " << path << " in the state file";
        return none;
    }

    static constexpr glm::vec2 kPixelRatio{2.0f, 2.0f};
    std::unique_ptr<GameEnvironment> environment;
    std::unique_ptr<game::GameSession> session;
    engine::GameArea area;
};

TEST_F(WindowStateFileTest, TheAdsPointsAreWindowPointsAndWhatTheAdCoversIsOutOfReach) {
    for (int frame = 0; frame < 600 && !environment->adNetwork.ClosePoint(); ++frame) {
        session->Step();
    }
    const auto close = environment->adNetwork.ClosePoint();
    ASSERT_TRUE(close) << "no interstitial at the game's start";
    const auto state = Capture();
    const auto& onScreen = state.at("adNetwork").at("onScreen");
    // Drawable pixels of the area, moved to the area's place in the window, in window points.
    EXPECT_NEAR(onScreen.at("closePoint").at("x").get<double>(),
                (std::round(double{close->x}) + area.origin.x) / 2.0, 0.1);
    EXPECT_NEAR(onScreen.at("closePoint").at("y").get<double>(), std::round(double{close->y}) / 2.0, 0.1);
    const auto creative = environment->adNetwork.CreativePoint();
    ASSERT_TRUE(creative);
    EXPECT_NEAR(onScreen.at("creativePoint").at("x").get<double>(),
                (std::round(double{creative->x}) + area.origin.x) / 2.0, 0.1);

    // Every button of the lobby lies under the ad: none takes a press, in the file or by a script.
    ASSERT_FALSE(state.at("ui").at("buttons").empty());
    for (const auto& button : state.at("ui").at("buttons")) {
        EXPECT_FALSE(button.at("reachable").get<bool>()) << button.at("path");
    }
    engine::LogCapture log;
    EXPECT_FALSE(engine::UiInputSystem::ClickPath(session->Scene(), kPlayButton));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "covered by"));

    // Once its countdown has run out, a finger on the ad's close button closes it: the lobby takes
    // presses again.
    session->StepSeconds(6.0f);
    session->TapAt(*close);
    session->StepFrames(5);
    ASSERT_FALSE(environment->adNetwork.ClosePoint());
    const auto after = Capture();
    EXPECT_TRUE(after.at("adNetwork").at("onScreen").is_null());
    EXPECT_TRUE(Button(after, kPlayButton).at("reachable").get<bool>());
    // The play button's rect lies in the window's middle, where the game's area shows.
    const auto& rect = Button(after, kPlayButton).at("window");
    EXPECT_GT(rect[0].get<double>(), area.origin.x / 2.0);
    EXPECT_LT(rect[2].get<double>(), (area.origin.x + area.size.x) / 2.0);
}

// The state file shows every service that describes itself, as the dump does: the haptics played
// (the console's switch turns vibration off, then on again with one medium impact) and the
// connectivity, beside the ad network.
TEST_F(WindowStateFileTest, TheServicesThatDescribeThemselvesShowInTheFile) {
    environment->console.Execute("vibrations");
    environment->console.Execute("vibrations");
    session->Step();
    const auto state = Capture();
    EXPECT_EQ(state.at("services").at("haptics").at("counts").at("medium impact"), 1);
    EXPECT_EQ(state.at("services").at("haptics").at("recent").size(), 1u);
    EXPECT_EQ(state.at("services").at("connectivity").at("mode"), "local");
    EXPECT_TRUE(state.contains("adNetwork"));
}

}  // namespace
}  // namespace app::testing
