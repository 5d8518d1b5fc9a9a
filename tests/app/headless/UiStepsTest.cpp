// The script's UI steps go through the UI's hit test as a finger would: a click lands on the button
// at its centre or on nothing, a swipe drags what lies under it, and the dump says which buttons a
// press would reach.
#include "app/headless/HeadlessRunTest.h"

#include <string>

namespace app::testing {
namespace {

class UiStepsTest : public HeadlessRunTest {
protected:
    static nlohmann::json Button(const nlohmann::json& dump, const std::string& path) {
        for (const auto& button : dump.at("ui").at("buttons")) {
            if (button.at("path") == path) {
                return button;
            }
        }
        return nullptr;
    }
    static bool Logged(const nlohmann::json& dump, const std::string& fragment) {
        for (const auto& line : dump.at("log")) {
            if (line.at("text").get<std::string>().find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(UiStepsTest, AClickOnAButtonUnderAnotherTakesNothing) {
    // A returning player in the lobby: the board's extra place button is active, under it.
    const auto dump = Run(R"({"do": "console", "line": "levels 1"}
{"do": "relaunch"}
{"do": "click", "path": "Canvas/Board/OpenPlaceBtn"}
)");
    EXPECT_EQ(dump.at("level").at("state"), "Lobby");
    EXPECT_TRUE(Logged(dump, "button \"Canvas/Board/OpenPlaceBtn\" took no click"));
    const auto play = Button(dump, "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn");
    ASSERT_FALSE(play.is_null());
    EXPECT_TRUE(play.at("reachable").get<bool>());
    const auto hidden = Button(dump, "Canvas/Board/OpenPlaceBtn");
    ASSERT_FALSE(hidden.is_null()) << "active, under the lobby";
    EXPECT_FALSE(hidden.at("reachable").get<bool>());
}

TEST_F(UiStepsTest, ASwipeFromThePlayButtonTurnsThePageAndStartsNothing) {
    const auto dump = Run(R"({"do": "console", "line": "levels 1"}
{"do": "relaunch"}
{"do": "swipe", "x": 540, "y": 1344, "toX": 1040, "toY": 1344, "frames": 8}
{"do": "waitReal", "seconds": 0.5}
)");
    EXPECT_EQ(dump.at("level").at("state"), "Lobby");
    EXPECT_EQ(dump.at("hubs").at("lobby").at("currentPage"), "Shop");
    EXPECT_EQ(dump.at("hubs").at("lobby").at("prevPage"), "MainMenu");
    EXPECT_EQ(dump.at("hubs").at("lobby").at("stripX"), 1080.0);
}

TEST_F(UiStepsTest, ASwipeNeedsBothEnds) {
    const auto scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << R"({"do": "swipe", "x": 540, "y": 1344})"
                              << "\n";
    HeadlessOptions options;
    options.environment = Environment();
    options.scriptFile = scriptFile.string();
    EXPECT_EQ(RunHeadless(options), 2);
}

}  // namespace
}  // namespace app::testing
