/*
 * Checks how tourney data is taken at start-up: a player record with bad fields still opens the
 * lobby with those fields replaced, while a bad label text in the game's UI data makes the build
 * throw.
 */
#include "engine/core/Log.h"
#include "game/tourney/TourneyTestFixture.h"

#include <functional>

namespace game::testing {
namespace {

class TourneyRecordTest : public TourneyTest {};

TEST_F(TourneyRecordTest, ABadStoredCounterOrCountryIsMendedAloneAndLogged) {
    // Capturing starts before the lobby does, so warnings logged while the record loads are
    // caught.
    engine::LogCapture log;
    // Bad and good fields share one record: the name and the won flag must survive beside the
    // mended ones.
    StartLobby(PlayerRecord(-3, 3,
                            R"(,"tourneysCountWon":-1,"lastTourneyDifficulty":-2,"playerCountryCode":"u$",)"
                            R"("lastTourneyWon":true)",
                            "Robin"));
    EXPECT_EQ(Tourney().tourneysCountPlayed, 0);
    EXPECT_EQ(Tourney().tourneysCountWon, 0);
    EXPECT_EQ(Tourney().lastDifficulty, 1) << "0 is read as 1 at the first draw";
    EXPECT_EQ(Tourney().playerCountryCode, "us") << "no country that is one: the default";
    EXPECT_EQ(Tourney().playerName, "Robin");
    EXPECT_TRUE(Tourney().lastTourneyWon);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "tourneysCountPlayed"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Robin")) << "no log line holds the name";
}

// The not-ready label is filled with the count at its first opening: a text that is no template of
// {0} stops the start, naming the node.
TEST_F(TourneyRecordTest, ANotReadyTextThatIsNoTemplateStopsTheStart) {
    // In turn: a wrong index, an unclosed brace and no placeholder at all.
    for (const char* text : {"Clear {1} levels", "Clear {0 levels", "Clear some levels"}) {
        const auto edit = [text](GameData& data) {
            // A std::function, since the lambda has to call itself to reach the view at whatever
            // depth it sits.
            std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
                if (node.value("name", "") == "TourneyNotReadyView") {
                    for (auto& child : node["children"]) {
                        if (child.value("name", "") == "Text") {
                            child["components"][0]["text"] = text;
                        }
                    }
                }
                if (node.contains("children")) {
                    for (auto& child : node["children"]) {
                        walk(child);
                    }
                }
            };
            walk(data.ui["game"]);
        };
        try {
            Build(1, edit);
            // Reached only if Build did not throw; the failure is recorded without leaving the
            // loop, so the remaining texts still run.
            ADD_FAILURE() << text << " was taken";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.Field(), "Canvas/TourneyNotReadyView/Text") << text;
        }
        // Drops any session this pass left, so the next text builds from none.
        session.reset();
    }
}

}  // namespace
}  // namespace game::testing
