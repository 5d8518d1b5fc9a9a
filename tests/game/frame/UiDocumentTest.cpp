// The UI document is read through the game data like every data file: from the --data overlay when
// it has one, with faults that name the file and the field.
#include "game/GameTestFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game::testing {
namespace {

// Each test starts from the project's own ui.json, edits the copy in document and writes it to an
// overlay folder of its own, leaving the source data untouched. Nothing reaches the overlay until
// WriteUi is called, so edits to document must come before it.
class UiDocumentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The test's name keeps tests of this fixture from sharing a folder when they run in
        // parallel.
        overlay = std::filesystem::temp_directory_path() /
                  ("tt_ui_overlay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(overlay);
        std::ifstream in(std::string(TT_SOURCE_DIR) + "/data/ui.json");
        document = nlohmann::json::parse(in);
    }
    void TearDown() override {
        std::filesystem::remove_all(overlay);
        GameTest::TearDown();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a load reads it.
    void WriteUi(const std::string& text) { std::ofstream(overlay / "ui.json") << text; }
    GameData LoadWithOverlay() const {
        return GameData::Load(engine::DataFiles(std::string(TT_SOURCE_DIR) + "/data", overlay));
    }
    // The node of the game section at a path of names below the canvas.
    nlohmann::json& GameNode(std::initializer_list<std::string> names) {
        // Goes down one level per name and returns a reference into document, so changes made
        // through it are part of the next document.dump().
        nlohmann::json* node = &document["game"];
        for (const auto& name : names) {
            auto& children = (*node)["children"];
            auto it = std::find_if(children.begin(), children.end(),
                                   [&](const nlohmann::json& c) { return c.value("name", "") == name; });
            EXPECT_NE(it, children.end()) << name;
            node = &*it;
        }
        return *node;
    }

    std::filesystem::path overlay;
    nlohmann::json document;
};

struct BadUi {
    const char* name;
    std::function<std::string(nlohmann::json&)> edit;  // returns the text to write
    // An empty text is found in any message, so the case that is not JSON checks only the file's
    // name.
    const char* field;                                 // what the error must name
};

TEST_F(UiDocumentTest, ABrokenOverlayUiStopsTheStartNamingFileAndField) {
    const std::vector<BadUi> cases = {
        {"not json", [](nlohmann::json&) { return std::string("{\"game\": "); }, ""},
        {"no game section",
         [](nlohmann::json& d) {
             d.erase("game");
             return d.dump();
         },
         "game"},
        {"no loader section",
         [](nlohmann::json& d) {
             d.erase("loader");
             return d.dump();
         },
         "loader"},
        {"a loader section of no node",
         [](nlohmann::json& d) {
             d["loader"] = nlohmann::json::object();
             return d.dump();
         },
         "loader.name"},
    };
    for (const auto& c : cases) {
        nlohmann::json d = document;
        WriteUi(c.edit(d));
        try {
            LoadWithOverlay();
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("ui.json"), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(UiDocumentTest, AnOverlayUiWithoutANodeTheBoardBindsStopsTheGameScene) {
    auto& canvas = document["game"]["children"];
    canvas.erase(std::remove_if(canvas.begin(), canvas.end(),
                                [](const nlohmann::json& c) { return c.value("name", "") == "Shade"; }),
                 canvas.end());
    WriteUi(document.dump());
    // Loading stays outside the try block because it has to succeed: the missing node is noticed
    // only when the session builds the scene and binds to it.
    GameData data = LoadWithOverlay();
    try {
        session = std::make_unique<GameSession>(runtime, std::move(data));
        ADD_FAILURE() << "the scene was built";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "ui.json");
        // The field is the node's path in the scene, which tells whoever wrote the overlay what to
        // put back.
        EXPECT_EQ(e.Field(), "Canvas/Shade");
    }
}

// Faults that once let the game start and then hid the board, took no tap or crashed the start.
TEST_F(UiDocumentTest, AUiThatWouldStrandOrCrashStopsTheGameSceneNamingTheNode) {
    const struct {
        const char* name;
        std::function<void()> edit;
        const char* field;
    } cases[] = {
        // An offer shown from the start lay over the board and took its taps.
        {"a view shown from the start", [this] { GameNode({"ClaimStars"}).erase("active"); },
         "Canvas/ClaimStars"},
        // The console's line count went below 0 and the start crashed.
        {"a console of no lines", [this] { GameNode({"DebugConsole"})["components"][0]["keptLines"] = -5; },
         "Canvas/DebugConsole.components[0].keptLines"},
        // The complete view's buttons off the screen: no next level, no way home.
        {"buttons off the screen",
         [this] {
             GameNode({"LevelCompleteView"})["rect"]["anchor"] = {50, 0.5};
         },
         "Canvas/LevelCompleteView/TourneyBtn"},
        {"a button of no height",
         [this] {
             GameNode({"PauseView", "Panel", "CloseBtn"})["rect"]["size"] = {120, 0};
         },
         "Canvas/PauseView/Panel/CloseBtn"},
        // A view of no height stacked its buttons: the one drawn last took every press.
        {"a button under another", [this] { GameNode({"LevelCompleteView"})["rect"]["size"][1] = -1; },
         "Canvas/LevelCompleteView/NextLevelBtn"},
        // Paths bind the game to its UI: the second of two like-named children was out of reach.
        {"two children of one name",
         [this] {
             auto& children = GameNode({"Board"})["children"];
             children.push_back(children.front());
         },
         "Canvas/Board/Timer"},
    };
    for (const auto& c : cases) {
        const nlohmann::json shipped = document;
        c.edit();
        WriteUi(document.dump());
        document = shipped;
        try {
            session = std::make_unique<GameSession>(runtime, LoadWithOverlay());
            ADD_FAILURE() << c.name << ": the scene was built";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "ui.json") << c.name;
            EXPECT_EQ(e.Field(), c.field) << c.name << ": " << e.what();
        }
    }
}

// Only a tester opens the console: a panel authored open would lie over the board and take its taps.
TEST_F(UiDocumentTest, TheConsoleStartsClosedWhateverTheLayoutSays) {
    GameNode({"DebugConsole", "Panel"})["active"] = true;
    WriteUi(document.dump());
    session = std::make_unique<GameSession>(runtime, LoadWithOverlay());
    session->Step();
    EXPECT_FALSE(session->Scene().FindObject("Canvas/DebugConsole/Panel")->ActiveSelf());
}

TEST_F(UiDocumentTest, AGoodOverlayUiChangesTheGameScene) {
    auto& board = GameNode({"Board"});
    // Adds a node that the test can look up by path. Finding it in the built scene proves that the
    // overlay's document was used and not the one in the data folder.
    board["children"].push_back({{"name", "OverlayMark"}, {"rect", {{"size", {10, 10}}}}});
    WriteUi(document.dump());
    session = std::make_unique<GameSession>(runtime, LoadWithOverlay());
    EXPECT_NE(session->Scene().FindObject("Canvas/Board/OverlayMark"), nullptr);
}

}  // namespace
}  // namespace game::testing
