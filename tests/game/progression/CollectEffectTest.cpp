#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/progression/ProgressionTestFixture.h"

#include <numeric>

namespace game::testing {
namespace {

using collect::CollectStuffEffectFeature;
using collect::EnumStuff;

class CollectEffectTest : public ProgressionTest {};

// How many icons fly and what each carries: every share is min(share, what is left), so the shares
// add up to the amount, none is negative, and the cap keeps the count down.
TEST_F(CollectEffectTest, TheSharesOfAnEffectAddUpToItsAmountAndNoneIsNegative) {
    struct Case {
        float objectsPerStuff;
        int amount;
        int maxObjects;
        std::vector<int> shares;
    };
    const std::vector<Case> cases = {
        {0.1f, 25, 12, {10, 10, 5}},
        {0.1f, 30, 12, {10, 10, 10}},   // 0.1 x 30 is 3 icons, not the 4 a float product rounds up to
        {0.28f, 11, 12, {4, 4, 3, 0}},  // 4, 4, 4, -1 before: the counter would show 12 of 11
        {1.0f, 3, 12, {1, 1, 1}},
        {1.0f, 30, 10, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},  // capped: fewer icons carry more
        {1.0f, 7, 3, {3, 3, 1}},
        {0.1f, 0, 12, {}},  // the label shows +0, nothing lands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.objectsPerStuff << " x " << c.amount << " capped at " << c.maxObjects);
        landings.clear();
        StartInLobbyWith("", [&c](GameData& d) {
            d.progression.collectStuffEffect.maxObjects = c.maxObjects;
            for (auto& row : d.progression.collectStuffEffect.stuffs) {
                if (row.type == EnumStuff::CoinsAtLobby) {
                    row.objectsPerStuff = c.objectsPerStuff;
                }
            }
        });
        Collect().CollectStuff(EnumStuff::CoinsAtLobby, c.amount);
        StepUntilLanded();
        EXPECT_EQ(Shares(EnumStuff::CoinsAtLobby), c.shares);
        const int lastFlags = static_cast<int>(
            std::count_if(landings.begin(), landings.end(), [](const auto& l) { return std::get<2>(l); }));
        EXPECT_EQ(lastFlags, c.shares.empty() ? 0 : 1);
        if (!c.shares.empty()) {
            EXPECT_TRUE(std::get<2>(landings.back()));
        }
        EXPECT_EQ(Text("Canvas/Lobby/TopMenu/Coins/CoinsAddedText"), fmt::format("+{}", c.amount));
    }
}

TEST_F(CollectEffectTest, IconsFlyOnTheGameClockAndAHeldTimeStopsThemWhereTheyAre) {
    StartInLobbyWith("");
    Collect().CollectStuff(EnumStuff::Lives, 2);
    session->StepSeconds(0.05f);
    ASSERT_GT(Collect().IconsInFlight(), 0);
    runtime.time.Hold("test");
    session->StepSeconds(3.0f);
    EXPECT_TRUE(landings.empty()) << "an icon landed while the game's time stood still";
    EXPECT_EQ(Collect().AmountInFlight(EnumStuff::Lives), 2);
    runtime.time.Release("test");
    StepUntilLanded();
    EXPECT_EQ(Shares(EnumStuff::Lives), (std::vector<int>{1, 1}));
    EXPECT_EQ(Collect().IconsInFlight(), 0);
}

// Each label rises from its own place and returns there: the lives' "+N" never ends up at the coin
// counter, and a second effect during the rise starts from the rest place, not from mid-air.
TEST_F(CollectEffectTest, EveryLabelReturnsToItsOwnRestPlace) {
    StartInLobbyWith("");
    auto& lives = Collect().refs.Find(EnumStuff::Lives)->coinsAddedText->gameObject().transform();
    auto& coins = Collect().refs.Find(EnumStuff::CoinsAtLobby)->coinsAddedText->gameObject().transform();
    const glm::vec3 livesRest = lives.LocalPosition();
    const glm::vec3 coinsRest = coins.LocalPosition();
    Collect().CollectStuff(EnumStuff::Lives, 1);
    session->StepSeconds(0.5f);
    EXPECT_NE(lives.LocalPosition(), livesRest) << "the label does not rise";
    Collect().CollectStuff(EnumStuff::Lives, 1);
    EXPECT_EQ(lives.LocalPosition(), livesRest);
    session->StepSeconds(4.0f);
    EXPECT_EQ(lives.LocalPosition(), livesRest);
    EXPECT_EQ(coins.LocalPosition(), coinsRest);
    EXPECT_FLOAT_EQ(Collect().refs.Find(EnumStuff::Lives)->coinsAddedText->Alpha(), 0.0f);
}

TEST_F(CollectEffectTest, AKindWithoutSettingsArrivesWholeAtOnceWithAnErrorAndANegativeAmountIsRefused) {
    StartInLobbyWith("");
    engine::LogCapture log;
    Collect().CollectStuff(EnumStuff::None, 7);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0], std::make_tuple(EnumStuff::None, 7, true));
    Collect().CollectStuff(EnumStuff::CoinsAtLobby, -5);
    StepUntilLanded();
    EXPECT_EQ(landings.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "None has no settings"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-5 of CoinsAtLobby refused"));
}

TEST_F(CollectEffectTest, TwoEffectsToOneCounterInterleaveAndEachAddsUpToItsOwnAmount) {
    StartInLobbyWith("", [](GameData& d) { d.progression.collectStuffEffect.maxObjects = 5; });
    Collect().CollectStuff(EnumStuff::CoinsAtLobby, 50);
    session->StepSeconds(0.1f);
    Collect().CollectStuff(EnumStuff::CoinsAtLobby, 7);
    EXPECT_EQ(Collect().AmountInFlight(EnumStuff::CoinsAtLobby), 57);
    StepUntilLanded();
    const auto shares = Shares(EnumStuff::CoinsAtLobby);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 57);
    EXPECT_EQ(std::count_if(landings.begin(), landings.end(), [](const auto& l) { return std::get<2>(l); }),
              2);
}

TEST_F(CollectEffectTest, TheDumpShowsTheEffectsInFlight) {
    StartInLobbyWith("");
    Collect().CollectStuff(EnumStuff::CoinsAtLobby, 40);
    session->StepSeconds(0.1f);
    const auto hub = DumpedHubs().at("collectStuffEffect");
    ASSERT_EQ(hub.at("effects").size(), 1u);
    const auto& effect = hub.at("effects")[0];
    EXPECT_EQ(effect.at("stuff"), "CoinsAtLobby");
    EXPECT_EQ(effect.at("count"), 40);
    EXPECT_EQ(effect.at("icons"), 4);
    EXPECT_GT(effect.at("inAir").get<int>(), 0);
    EXPECT_EQ(hub.at("amountsInFlight").at("CoinsAtLobby"), 40);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Hints flown to the hint button raise its shown count as they land; the sender changes the real one.
TEST_F(CollectEffectTest, HintsFlownToTheHintButtonRaiseItsShownCount) {
    StartInLobbyWith("");
    const int shown = Hints().visibleHintsCount;
    Hints().AddHintsCount(2, false);
    Collect().CollectStuff(EnumStuff::Hints, 2);
    EXPECT_EQ(Hints().visibleHintsCount, shown);
    StepUntilLanded();
    session->StepSeconds(1.0f);
    EXPECT_EQ(Hints().visibleHintsCount, shown + 2);
    EXPECT_EQ(Hints().hintsCount, shown + 2);
}

}  // namespace
}  // namespace game::testing
