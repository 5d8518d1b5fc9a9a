/*
 * Runs the game from its loader scene with a stored level count and checks whether an interstitial
 * is on screen afterwards. The record, the random seed and the network's ending are all set before
 * RunLoader, since the request comes from inside it.
 */
#include "game/ads/AdsTestFixture.h"

namespace game::testing {
namespace {

// The game-start interstitial: asked for when the loader hides, and only for a player past the
// rule's level.
struct GameStartCase {
    const char* name;
    int completeLevels;
    bool shown;
};

class GameStartAdTest : public AdsTest, public ::testing::WithParamInterface<GameStartCase> {};

TEST_P(GameStartAdTest, TheLoaderHidingAsksForTheGameStartAd) {
    const GameStartCase& c = GetParam();
    // Doubled braces are fmt's escape for literal ones; the single pair takes the level count.
    StoreRecord(fmt::format(R"({{"dataVersion": 1.0, "completeLevelsCount": {}}})", c.completeLevels));
    runtime.random.Seed(1);
    // The session is built here because StartGame would not begin at the loader.
    session = std::make_unique<GameSession>(runtime, TestData(), GameSession::FirstScene::Loader);
    Network().SetEnding(engine::LocalAdService::Ending::StaysOnScreen);
    ASSERT_GT(session->RunLoader(), 0);
    session->StepFrames(3);
    EXPECT_EQ(Network().AdOnScreen(), c.shown);
    EXPECT_EQ(Ads().lastAdPlacement == Placement::GameStart, c.shown);
    EXPECT_EQ(runtime.time.IsHeld(), c.shown) << "an interstitial on screen stops the game";
}

// Counts 2 and 3 sit on either side of the rule's level, which itself already qualifies.
INSTANTIATE_TEST_SUITE_P(PlayerLevels, GameStartAdTest,
                         ::testing::Values(GameStartCase{"NewPlayer", 0, false},
                                           GameStartCase{"BelowTheRulesLevel", 2, false},
                                           GameStartCase{"AtTheRulesLevel", 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing
