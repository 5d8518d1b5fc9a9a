// The first launch's grants (coins, hints, full lives) come once: a stored sessionsCount that is not a
// whole number of at least 1 counts as a returning player's when the record holds any progress, and
// as a first launch only when it holds none. The grants never raise lives past the cap.
#include "engine/core/Saturating.h"
#include "game/GameTestFixture.h"
#include "game/hints/HintsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

#include <ostream>

namespace game::testing {
namespace {

struct SessionsCase {
    const char* name;
    const char* sessionsCount;  // the stored JSON value; null: the key is missing
    int sessionsAfterStart;
    friend void PrintTo(const SessionsCase& c, std::ostream* os) { *os << c.name; }
};

class FirstLaunchTest : public GameTest {
protected:
    std::string Kept(int n) { return store.GetString(fmt::format("LocalData.kept.{}", n)).value_or(""); }
    int64_t NowTicks() { return runtime.clock.LocalNow().ticks; }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    hints::HintsFeature& Hints() { return Hub<hints::HintsFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
};

class ReturningPlayerTest : public FirstLaunchTest, public ::testing::WithParamInterface<SessionsCase> {};

// A player twelve levels on, with coins, a hint and two lives spent down from the cap.
TEST_P(ReturningPlayerTest, KeepsWhatTheRecordHolds) {
    const SessionsCase& c = GetParam();
    const std::string sessions =
        c.sessionsCount ? fmt::format(R"("sessionsCount":{},)", c.sessionsCount) : "";
    const std::string record = fmt::format(
        R"({{"dataVersion":1.0,{}"completeLevelsCount":12,"coins":5000,"hints":1,"lives":{{"lastUseTicks":{},"livesCount":2}}}})",
        sessions, NowTicks());
    StoreRecord(record);
    engine::LogCapture log;
    StartInLobby();
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Lobby) << "no tutorial";
    EXPECT_EQ(Levels().sessionsCount, c.sessionsAfterStart);
    EXPECT_EQ(Coins().coins, 5000);
    EXPECT_EQ(Coins().coinsVisible, 5000);
    EXPECT_EQ(Hints().hintsCount, 1);
    EXPECT_EQ(Lives().livesCount, 2);
    EXPECT_EQ(Lives().livesVisible, 2);
    EXPECT_EQ(Levels().completeLevelsCount, 12);
    const bool bad = c.sessionsAfterStart == 2;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "sessionsCount"), bad);
    EXPECT_EQ(Kept(1), bad ? record : "") << "a mended record is kept as it was stored";
    runtime.OnApplicationQuit.Raise();
    StartInLobby();
    EXPECT_EQ(Coins().coins, 5000) << "and the next start is a returning player's too";
    EXPECT_EQ(Levels().sessionsCount, engine::SaturatingAdd(c.sessionsAfterStart, 1));
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReturningPlayerTest,
                         ::testing::Values(SessionsCase{"Text", R"("x")", 2},
                                           SessionsCase{"Fraction", "1.5", 2},
                                           SessionsCase{"Null", "null", 2}, SessionsCase{"Zero", "0", 2},
                                           SessionsCase{"Negative", "-3", 2}, SessionsCase{"List", "[1]", 2},
                                           SessionsCase{"Missing", nullptr, 2}, SessionsCase{"Seven", "7", 8},
                                           // One more start stays at the largest count.
                                           SessionsCase{"Largest", "2147483647", 2147483647}),
                         [](const auto& test) { return std::string(test.param.name); });

// Nothing in the record a player could lose: the grants are what the player needs.
TEST_F(FirstLaunchTest, ABadCountInARecordWithoutProgressIsAFirstLaunch) {
    for (const char* sessions : {R"("x")", "0", "-3"}) {
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"sessionsCount":{}}})", sessions));
        Start();
        EXPECT_EQ(Levels().sessionsCount, 1) << sessions;
        EXPECT_EQ(Coins().coins, Coins().settings.coinsAtStart) << sessions;
        EXPECT_EQ(Hints().hintsCount, Hints().settings.hintsAmountAtGameStart) << sessions;
        EXPECT_EQ(Lives().livesCount, Lives().settings.maxLives) << sessions;
    }
}

// Lives the authored starting record holds count towards the cap.
TEST_F(FirstLaunchTest, TheGrantFillsLivesUpToTheCapNeverPastIt) {
    Start(1, [](GameData& d) { d.store.defaults.lives.livesCount = 3; });
    EXPECT_EQ(Levels().sessionsCount, 1);
    EXPECT_EQ(Lives().livesCount, Lives().settings.maxLives);
    EXPECT_EQ(Lives().livesVisible, Lives().settings.maxLives);
}

}  // namespace
}  // namespace game::testing
