// Lives on the wall clock: one comes back per interval below the cap, counted from the last use and
// caught up after the game was closed (a clock set back: LivesClockSetBackTest); without a life no
// button starts or continues a classic level: the get-more-lives offer answers the tap.
#include "engine/ui/Label.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/WalletTestFixture.h"

#include <limits>

namespace game::testing {

using levels::EnumLevelState;

class LivesTest : public WalletTest {
protected:
    static constexpr int kInterval = 1800;
    static void FiveLivesHalfAnHour(GameData& d) {
        d.lives.maxLives = 5;
        d.lives.secondsForNextLife = kInterval;
    }
    void StartGame() { Start(1, FiveLivesHalfAnHour); }
    // A returning player closed the game holding `lives`, `secondsGone` into the interval.
    void StartReturning(int lives, int64_t secondsGone, bool unlimited = false) {
        StoreReturningPlayer(0, lives, NowTicks() - secondsGone * kTicksPerSecond, unlimited);
        StartGame();
    }
    // The same player with a level finished: the game opens in the lobby.
    void StartReturningToLobby(int lives, int64_t secondsGone) {
        StoreReturningPlayer(0, lives, NowTicks() - secondsGone * kTicksPerSecond, false, 1);
        StartInLobby(1, FiveLivesHalfAnHour);
    }
    // Moves the wall clock, then lets the lives clock tick in real time.
    void ClockStep(double seconds) {
        runtime.clock.AdvanceSeconds(seconds);
        session->StepSeconds(1.1f);
    }
    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
    std::string TimeLeft() { return Lives().livesViewRefs.timeLeftText->text; }
    std::string LivesLeft() { return Lives().livesViewRefs.livesLeftText->text; }
};

// One case, run twice: the clock moves while the game is closed (the catch-up at launch) and while
// it runs (the per-second clock).
struct ClockCase {
    const char* name;
    int lives;            // held when the clock moves
    int64_t secondsGone;  // of the interval, by then
    double clockStep;     // seconds the wall clock moves
    int livesAfter;
    // The interval minus secondsSinceLastUse, but not below 0. Reaching the cap does not clear it:
    // OneInterval ends with 1800 beside the text Full.
    int secondsLeft;
    const char* timeLeft;
    // Each life that comes back moves the last use forward by one interval, so a part already
    // waited is kept.
    int64_t secondsSinceLastUse;  // after the step
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class LivesClockTest : public LivesTest, public ::testing::WithParamInterface<std::tuple<ClockCase, bool>> {};

TEST_P(LivesClockTest, RegeneratesOnTheWallClock) {
    const auto& [c, closed] = GetParam();
    if (closed) {
        // Stored before the clock moves, so the whole jump is found at launch.
        StoreReturningPlayer(0, c.lives, NowTicks() - c.secondsGone * kTicksPerSecond);
        runtime.clock.AdvanceSeconds(c.clockStep);
        StartGame();
    } else {
        // No case has waited a full interval by now, so the launch gives nothing and the lives
        // come from ClockStep.
        StartReturning(c.lives, c.secondsGone);
        ClockStep(c.clockStep);
    }
    EXPECT_EQ(Lives().livesCount, c.livesAfter);
    EXPECT_EQ(Lives().livesVisible, c.livesAfter);
    EXPECT_EQ(LivesLeft(), std::to_string(c.livesAfter));
    EXPECT_EQ(Lives().secondsLeft, c.secondsLeft);
    EXPECT_EQ(TimeLeft(), c.timeLeft);
    EXPECT_EQ(SecondsSinceLastUse(), c.secondsSinceLastUse);
    session->Step();
    EXPECT_EQ(SavedRecord().lives.livesCount, c.livesAfter) << "written when it changed";
    EXPECT_EQ(SavedRecord().lives.lastUseTicks, Lives().lastUseTicks);
}

const double kDay = 86400.0;
// Seconds from the fixture's clock to 2100-01-01.
const double kTo2100 = 4102444800.0 - 1'800'000'000.0;

INSTANTIATE_TEST_SUITE_P(
    Lives, LivesClockTest,
    ::testing::Combine(
        ::testing::Values(
            // 1 of 5, 10 minutes gone, back 95 minutes later: 105 minutes, 3 lives, 15 minutes carried.
            ClockCase{"NinetyFiveMinutes", 1, 600, 95 * 60.0, 4, 900, "15:00", 900},
            ClockCase{"ADayAtTwo", 2, 0, kDay, 5, 0, "Full", 86400 - 3 * 1800},
            ClockCase{"ASecondShort", 4, 0, 1799.0, 4, 1, "00:01", 1799},
            ClockCase{"OneInterval", 4, 0, 1800.0, 5, 1800, "Full", 0},
            ClockCase{"Year2100", 1, 0, kTo2100, 5, 0, "Full", static_cast<int64_t>(kTo2100) - 4 * 1800},
            ClockCase{"Year2100AtZero", 0, 0, kTo2100, 5, 0, "Full",
                      static_cast<int64_t>(kTo2100) - 5 * 1800}),
        ::testing::Bool()),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) +
               (std::get<1>(test.param) ? "WhileClosed" : "WhileRunning");
    });

// A record of an earlier build knows nothing of the clock but its last use: a clock behind it was set
// back while the game was closed. Coming forward again to the last use pays nothing.
TEST_F(LivesTest, AStoredLastUseAfterNowIsAClockSetBack) {
    engine::LogCapture log;
    StartReturning(2, -2 * 86400);
    EXPECT_EQ(Lives().livesCount, 2) << "no life taken";
    EXPECT_EQ(TimeLeft(), "30:00");
    EXPECT_EQ(runtime.clock.SetBackTicks(), 2 * 86400 * kTicksPerSecond);
    EXPECT_TRUE(log.Contains("was set back while the game was closed"));
    ClockStep(2 * 86400);
    EXPECT_EQ(Lives().livesCount, 2) << "back at the last use: nothing was waited yet";
    EXPECT_EQ(TimeLeft(), "30:00");
    ClockStep(kInterval);
    EXPECT_EQ(Lives().livesCount, 3) << "one interval after it";
}

TEST_F(LivesTest, FirstLaunchHoldsTheCap) {
    StartGame();
    EXPECT_EQ(Lives().livesCount, 5);
    EXPECT_EQ(Lives().livesVisible, 5);
    EXPECT_EQ(TimeLeft(), "Full");
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(SavedRecord().lives.livesCount, 5);
}

TEST_F(LivesTest, AFailedLevelAtTheCapStartsTheClock) {
    StartGame();
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_EQ(Lives().livesCount, 4);
    // At the cap no wait is running, so the interval counts from this failure and not from an
    // older last use.
    EXPECT_EQ(Lives().lastUseTicks, NowTicks());
    EXPECT_EQ(TimeLeft(), "30:00");
    ClockStep(60);
    EXPECT_EQ(TimeLeft(), "29:00") << "the counter counts down";
    // With the 60 seconds above this makes exactly one interval.
    ClockStep(kInterval - 60);
    EXPECT_EQ(Lives().livesCount, 5);
    EXPECT_EQ(TimeLeft(), "Full");
}

TEST_F(LivesTest, ASecondFailureDoesNotRestartTheClock) {
    StartGame();
    // The wall clock stands still until ClockStep, so this is also the time of the first failure.
    const int64_t firstUse = NowTicks();
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    ClockStep(600);
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_EQ(Lives().livesCount, 3);
    EXPECT_EQ(Lives().lastUseTicks, firstUse);
    // 600 + 1200 is one interval since the first failure. The life gained moves the last use up to
    // now, which is why the text starts over at 30:00.
    ClockStep(1200);
    EXPECT_EQ(Lives().livesCount, 4) << "one interval after the first failure";
    EXPECT_EQ(TimeLeft(), "30:00");
    ClockStep(kInterval);
    EXPECT_EQ(Lives().livesCount, 5);
}

TEST_F(LivesTest, AKillAfterAFailureKeepsThePaidLife) {
    StartGame();
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    session->Step();
    // Killed now: the next start reads what the store holds.
    const std::string left = store.GetString("LocalData").value_or("");
    StoreRecord(left);
    StartGame();
    EXPECT_EQ(Lives().livesCount, 4);
    EXPECT_EQ(SecondsSinceLastUse(), 0);
}

TEST_F(LivesTest, UnlimitedLivesNeitherFallNorRise) {
    StartReturning(3, 600);
    // From here on the payment, the gift of 4 and the failure each have to leave the 3 lives
    // alone, and the text reads Full although 3 is below the cap.
    Lives().OnSetUnlimited.Raise();
    Lives().OnPayLife.Raise();
    Lives().OnChangeAmount.Raise(4);
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_EQ(Lives().livesCount, 3);
    EXPECT_EQ(TimeLeft(), "Full");
    EXPECT_TRUE(Lives().livesViewRefs.livesUnlimitedText->gameObject().ActiveSelf());
    EXPECT_FALSE(Lives().livesViewRefs.livesLeftText->gameObject().ActiveSelf());
    session->Step();
    EXPECT_TRUE(SavedRecord().lives.unlimited);
}

TEST_F(LivesTest, AChestAtTheCapMakesSix) {
    StartGame();
    // The cap limits regeneration and not gifts, so 5 + 1 is kept as 6.
    Lives().OnChangeAmount.Raise(1);
    EXPECT_EQ(Lives().livesCount, 6);
    ClockStep(3 * kInterval);
    EXPECT_EQ(Lives().livesCount, 6) << "no regeneration above the cap";
    EXPECT_EQ(TimeLeft(), "Full");
    Lives().OnPayLife.Raise();
    EXPECT_EQ(Lives().livesCount, 5);
    // Paying from above the cap sets the last use as well, though the 5 lives left need no wait.
    EXPECT_EQ(Lives().lastUseTicks, NowTicks());
}

TEST_F(LivesTest, CountsSaturate) {
    StartGame();
    // 5 plus the int maximum would overflow, so the count stops at the maximum.
    Lives().OnChangeAmount.Raise(std::numeric_limits<int>::max());
    Lives().OnChangeVisibleAmount.Raise(std::numeric_limits<int>::max());
    EXPECT_EQ(Lives().livesCount, std::numeric_limits<int>::max());
    EXPECT_EQ(Lives().livesVisible, std::numeric_limits<int>::max());
    // The maximum plus the minimum is -1, which is held at 0.
    Lives().OnChangeAmount.Raise(std::numeric_limits<int>::min());
    EXPECT_EQ(Lives().livesCount, 0);
}

TEST_F(LivesTest, BadStoredValuesAreMended) {
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":4,"lives":{"lastUseTicks":-5,"livesCount":-3}})");
    engine::LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-3 lives"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "last life use -5"));
    // From 0 lives at the year 1: every life is due.
    EXPECT_EQ(Lives().livesCount, 5);
}

TEST_F(LivesTest, WithoutALifeNoLevelStarts) {
    StartReturningToLobby(0, 600);
    PressPlay();
    Settle(2.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_TRUE(Items().items.empty());
    EXPECT_TRUE(Lives().isGetMoreLivesViewActive) << "the offer answers the tap";
    EXPECT_EQ(TimeLeft(), "20:00");
    ClockStep(1200);
    EXPECT_EQ(Lives().livesCount, 1);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "a life comes; the player starts the level";
    Lives().HideGetMoreLivesView();
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
}

TEST_F(LivesTest, TheLastLifeLostHoldsTheNextLevel) {
    StartReturningToLobby(1, 0);
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_EQ(Lives().livesCount, 0);
    TapUi("Canvas/LevelFailedView/RestartBtn");
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_TRUE(Lives().isGetMoreLivesViewActive);
    Lives().HideGetMoreLivesView();
    Lives().OnChangeAmount.Raise(1);  // a reward
    TapUi("Canvas/LevelFailedView/RestartBtn");
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Lives().livesCount, 1) << "the failure paid; the restart pays nothing";
}

TEST_F(LivesTest, WithoutALifeTheSavedLevelWaitsToContinue) {
    StartReturningToLobby(3, 0);
    PressPlay();
    Settle(1.0f);
    ASSERT_FALSE(Levels().itemPairsToGenerate->empty());
    session->Step();
    auto record = nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
    record["lives"]["livesCount"] = 0;
    StoreRecord(record.dump());
    StartInLobby(1, FiveLivesHalfAnHour);
    EXPECT_EQ(Lobby().lobbyRefs.startLevelText->text, "Continue");
    PressPlay();
    Settle(1.0f);
    EXPECT_NE(Levels().state, EnumLevelState::Running);
    Lives().HideGetMoreLivesView();
    Lives().OnSetUnlimited.Raise();
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(Levels().isLevelContinued) << "the saved level, not a new one";
}

TEST_F(LivesTest, TheClockRunsAtTimeScaleZero) {
    StartGame();
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    // Scaled game time stands still at 0, so the lives clock has to tick on unscaled time to
    // notice the jump.
    runtime.time.timeScale = 0.0f;
    ClockStep(kInterval);
    EXPECT_EQ(Lives().livesCount, 5);
    runtime.time.timeScale = 1.0f;
}

TEST_F(LivesTest, TheDumpShowsTheTicksAsTime) {
    // 600 seconds into the interval, hence the 1200 left in the dump.
    StartReturning(2, 600);
    const auto lives = DumpedHubs().at("lives");
    EXPECT_EQ(lives.at("livesCount"), 2);
    EXPECT_EQ(lives.at("lastUseTicks"), Lives().lastUseTicks);
    EXPECT_EQ(lives.at("lastUseTime"), engine::DateTime{Lives().lastUseTicks}.ToIsoString());
    EXPECT_EQ(lives.at("secondsLeft"), 1200);
    EXPECT_EQ(lives.at("unlimited"), false);
}

}  // namespace game::testing
