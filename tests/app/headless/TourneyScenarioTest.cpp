// The tourney's views through the driver: each scenario clicks through the real UI and reads the
// dump's shown views and the hub the dump describes.
#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessRunTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app::testing {
namespace {

// Drives tourney matches with scripts of JSON steps, one per line, and checks the dump that each
// Run returns. The string constants hold shared openings that end in a newline, so a scenario can
// append its own steps straight after them. The console line has to come before the relaunch, and
// the wait follows it, before any click. The fixture's fields feed Environment(), so a scenario
// that changes the settings must do so before it calls Run.
constexpr const char* kUnlocked = R"({"do": "console", "line": "levels 3"}
{"do": "relaunch"}
{"do": "waitReal", "seconds": 7}
)";
// The first entry asks for the player's name; its OK takes the empty field, and the entry view opens.
constexpr const char* kEnter =
    R"({"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot/OpenTourneyBtn"}
{"do": "frames", "count": 2}
{"do": "click", "path": "Canvas/PlayerNameView/OkBtn"}
{"do": "frames", "count": 2}
{"do": "click", "path": "Canvas/TourneyEntryView/StartForFreeBtn"}
{"do": "wait", "seconds": 1}
)";

// Compares whole paths, so "Canvas/TourneyShade" does not match a shown "Canvas/TourneyShade2". A
// dump without the "ui" or "shownViews" key throws from at() instead of counting as hidden.
bool ShownView(const nlohmann::json& dump, const std::string& path) {
    const auto& views = dump.at("ui").at("shownViews");
    return std::find(views.begin(), views.end(), path) != views.end();
}

// Writes three taps in a row for each group, numbered from 0: two groups give six lines, 0, 0, 0,
// 1, 1, 1. Zero groups give an empty script.
std::string TapEveryGroup(int groups) {
    std::string script;
    for (int group = 0; group < groups; ++group) {
        for (int i = 0; i < 3; ++i) {
            script += R"({"do": "tapGroup", "group": )" + std::to_string(group) + "}\n";
        }
    }
    return script;
}

class TourneyScenarioTest : public HeadlessRunTest {
protected:
    EnvironmentOptions Environment() override {
        // Empty text keeps the plain small levels; otherwise the text stands in for tourney.json,
        // with the same seed either way.
        if (tourneyJson.empty()) {
            return SmallLevels(seed);
        }
        return SmallLevelsWith("tt-tourney-scenario", {{"tourney.json", tourneyJson}}, seed);
    }
    std::string tourneyJson;
    uint64_t seed = 1;
};

TEST_F(TourneyScenarioTest, TheEntryViewOpensFromTheLobbyAndAWonTourneyShowsThePrize) {
    // Repeats the steps of kEnter but stops short of the start button, so the dump catches the
    // entry view still open.
    auto entry = Run(
        std::string(kUnlocked) +
        R"({"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot/OpenTourneyBtn"}
{"do": "frames", "count": 2}
{"do": "click", "path": "Canvas/PlayerNameView/OkBtn"}
{"do": "frames", "count": 2}
)");
    EXPECT_TRUE(ShownView(entry, "Canvas/TourneyEntryView"));
    EXPECT_TRUE(ShownView(entry, "Canvas/TourneyShade"));
    EXPECT_EQ(entry.at("hubs").at("tourney").at("difficultyInGame").at("difficulty"), 1);

    const auto running = Run(std::string(kUnlocked) + kEnter);
    EXPECT_EQ(running.at("level").at("state"), "Running");
    EXPECT_TRUE(running.at("level").at("currentLevelVsOpponent").get<bool>());
    EXPECT_TRUE(ShownView(running, "Canvas/Board/TourneyScore"));
    EXPECT_TRUE(running.at("hubs").at("tourney").at("isCountingDown").get<bool>());
    EXPECT_FALSE(running.at("hubs").at("tourney").at("opponentNextStepAt").is_null());
    EXPECT_FALSE(running.at("hubs").at("tourney").at("opponentName").get<std::string>().empty());

    // Four groups make twelve taps, and the score of 4 checked below is one point for each three.
    const auto won =
        Run(std::string(kUnlocked) + kEnter + TapEveryGroup(4) + R"({"do": "wait", "seconds": 4})");
    EXPECT_EQ(won.at("level").at("state"), "Lobby");
    EXPECT_TRUE(ShownView(won, "Canvas/TourneyRewardView"));
    EXPECT_EQ(won.at("hubs").at("tourney").at("tourneysCountWon"), 1);
    EXPECT_EQ(won.at("score").at("player"), 4);
}

TEST_F(TourneyScenarioTest, AFastOpponentWinsAndTheLostViewShows) {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "tourney.json");
    auto settings = nlohmann::json::parse(in);
    settings["aiDelayAtStart"] = 0.0;
    settings["aiDelayRange"] = 0.0;
    settings["aiMoveItemToHolePercent"] = 100.0;
    settings["aiMistakePercent"] = 0.0;
    settings["aiItemsPriorityRandomRange"] = 1;
    // The reference matters: a copy would leave the settings unchanged. At 300 a minute the
    // opponent's pace is one pair every 0.2 seconds, while this script taps nothing for the
    // player.
    for (auto& row : settings["difficulties"]) {
        row["opponentPairsInMinute"] = 300;
    }
    tourneyJson = settings.dump();
    const auto lost = Run(std::string(kUnlocked) + kEnter + R"({"do": "wait", "seconds": 8})");
    EXPECT_EQ(lost.at("level").at("state"), "Lobby");
    // The state before the lobby shows that the match ended as a failed level, yet the ordinary
    // failed view must stay hidden.
    EXPECT_EQ(lost.at("level").at("prevState"), "LevelFailed");
    EXPECT_TRUE(ShownView(lost, "Canvas/TourneyFailedView"));
    EXPECT_FALSE(ShownView(lost, "Canvas/LevelFailedView"));
    EXPECT_GT(lost.at("score").at("opponent").get<int>(), 0);
    EXPECT_FALSE(lost.at("hubs").at("tourney").at("lastTourneyWon").get<bool>());
}

TEST_F(TourneyScenarioTest, TheNotReadyViewTellsTheCountAndAnOfflineTourneyIsAbandoned) {
    const auto notReady = Run(R"({"do": "console", "line": "levels 1"}
{"do": "relaunch"}
{"do": "waitReal", "seconds": 7}
{"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot/TourneyNotReadyBtn"}
{"do": "frames", "count": 2}
)");
    EXPECT_TRUE(ShownView(notReady, "Canvas/TourneyNotReadyView"));
    EXPECT_TRUE(ShownView(notReady, "Canvas/TourneyShade2"));

    const auto offline = Run(std::string(kUnlocked) + kEnter + R"({"do": "network", "online": false}
{"do": "frames", "count": 3}
)");
    EXPECT_EQ(offline.at("level").at("state"), "Lobby");
    // Going straight from Running to the lobby tells an abandoned match from a lost one, which
    // passes through LevelFailed.
    EXPECT_EQ(offline.at("level").at("prevState"), "Running");
    EXPECT_TRUE(ShownView(offline, "Canvas/NoInternetConnectionView"));
    EXPECT_EQ(offline.at("hubs").at("tourney").at("tourneysCountWon"), 0);
}

TEST_F(TourneyScenarioTest, ASeedGivesTheSameDumpByteForByte) {
    const std::string script =
        std::string(kUnlocked) + kEnter + TapEveryGroup(2) + R"({"do": "wait", "seconds": 6})";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Run(script);
        // Read inside the loop, because the next Run writes the same path. The raw text is
        // compared, since parsed JSON would hide differences in spacing or key order.
        std::ifstream in(folder / "dump.json");
        std::stringstream text;
        text << in.rdbuf();
        if (run == 0) {
            first = text.str();
        } else {
            EXPECT_EQ(text.str(), first);
        }
    }
    // Two unreadable dumps would both give empty text and compare equal; this check makes that
    // case fail.
    EXPECT_NE(first.find("\"tourney\""), std::string::npos);
}

}  // namespace
}  // namespace app::testing
