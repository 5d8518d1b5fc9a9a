// A wall clock set back and forward again is no time gained and none lost: the same play, once on an
// untouched clock and once with the clock moved back and forward in between, ends with the same
// lives, the same countdown and the same stored reference point. The wall clock follows the run's
// real time here, as in the headless program: a wait is frames, a move of the clock is a jump.
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/clock/TimerFeature.h"
#include "game/wallet/WalletTestFixture.h"

#include <ostream>
#include <vector>

namespace game::testing {
namespace {

using levels::EnumLevelState;

constexpr int kShortInterval = 120;
constexpr double kAnHour = 3600.0;
constexpr double kADay = 86400.0;

enum class Do {
    Wait,     // real seconds of frames
    Back,     // the clock goes back so many seconds (only on the moved clock)
    Forward,  // the clock goes forward so many seconds (only on the moved clock)
    Fail,     // the lobby's play button, the level's countdown runs out, the offer is declined, home
    Restart,  // the program quits and starts again: a new clock that knows nothing of earlier moves
};

struct Step {
    Do what;
    double seconds = 0.0;
};

// What the lives are when the play has ended; the last use counted from the play's start.
struct LivesState {
    int livesCount = 0;
    int livesVisible = 0;
    int secondsLeft = 0;
    int64_t lastUseTicks = 0;
    std::string timeLeft;
    int storedLives = 0;
    int64_t storedLastUseTicks = 0;
    bool operator==(const LivesState&) const = default;
    friend void PrintTo(const LivesState& s, std::ostream* os) {
        *os << s.livesCount << " lives (" << s.livesVisible << " shown), " << s.secondsLeft << " s left ("
            << s.timeLeft << "), last use " << s.lastUseTicks << "; stored " << s.storedLives << " lives, "
            << s.storedLastUseTicks;
    }
};

struct RoundTrip {
    const char* name;
    int lives;        // held at the start, in the lobby
    int secondsGone;  // of the interval by then
    std::vector<Step> steps;
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
};

class LivesClockSetBackTest : public WalletTest, public ::testing::WithParamInterface<RoundTrip> {
protected:
    static void ShortLevelsAndLives(GameData& d) {
        d.lives.maxLives = 5;
        d.lives.secondsForNextLife = kShortInterval;
        d.timer.secondsPerItemPair = 0.5f;  // a level's countdown runs out within seconds
    }

    LivesState Play(const RoundTrip& c, bool moveTheClock) {
        RestartClock();
        const int64_t start = NowTicks();
        StoreReturningPlayer(0, c.lives, start - c.secondsGone * kTicksPerSecond, false, 1);
        StartInLobby(1, ShortLevelsAndLives);
        EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
        for (const Step& step : c.steps) {
            switch (step.what) {
                case Do::Wait:
                    session->StepSeconds(static_cast<float>(step.seconds));
                    break;
                case Do::Back:
                case Do::Forward:
                    if (moveTheClock) {
                        runtime.clock.AdvanceSeconds(step.what == Do::Back ? -step.seconds : step.seconds);
                    }
                    session->Step();
                    break;
                case Do::Fail:
                    FailALevel();
                    break;
                case Do::Restart:
                    runtime.OnApplicationQuit.Raise();
                    session.reset();
                    RestartClock();
                    StartInLobby(1, ShortLevelsAndLives);
                    break;
            }
        }
        EXPECT_EQ(runtime.clock.SetBackTicks(), 0) << "every set back was taken back";
        session->Step();
        const StoredData saved = SavedRecord();
        auto& lives = Lives();
        return {lives.livesCount,
                lives.livesVisible,
                lives.secondsLeft,
                lives.lastUseTicks - start,
                TimeLeft(),
                saved.lives.livesCount,
                saved.lives.lastUseTicks - start};
    }

    // A program that starts anew reads the wall clock afresh: nothing of an earlier set back is known
    // but what the record kept.
    void RestartClock() {
        const engine::DateTime now = runtime.clock.UtcNow();
        runtime.clock = engine::Clock{};
        runtime.clock.SetUtc(now);
        runtime.clock.SetLocalOffsetSeconds(0);
        runtime.clock.FollowRealTime(runtime.time);
    }

    void FailALevel() {
        PressPlay();
        auto& timer = Hub<clock::TimerFeature>();
        for (int frame = 0; !timer.isTimeIsUpViewActive; ++frame) {
            ASSERT_LT(frame, 60 * 30) << "the countdown did not run out";
            session->Step();
        }
        session->StepSeconds(0.5f);
        TapUi(timer.timeIsUpViewRefs.closeBtn->gameObject().Path());
        session->StepSeconds(1.0f);
        ASSERT_EQ(Levels().state, EnumLevelState::LevelFailed);
        TapUi("Canvas/LevelFailedView/LobbyBtn");
        session->StepSeconds(1.0f);
        ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    }

    std::string TimeLeft() { return Lives().livesViewRefs.timeLeftText->text; }
};

TEST_P(LivesClockSetBackTest, EndsAsOnAnUntouchedClock) {
    const RoundTrip& c = GetParam();
    const LivesState untouched = Play(c, false);
    LivesState moved = Play(c, true);
    // A clock that follows real time rounds to the tick, and a restarted one from another start.
    for (auto [ticks, expected] : {std::pair{&moved.lastUseTicks, untouched.lastUseTicks},
                                   std::pair{&moved.storedLastUseTicks, untouched.storedLastUseTicks}}) {
        EXPECT_NEAR(static_cast<double>(*ticks), static_cast<double>(expected), 2.0);
        *ticks = expected;
    }
    EXPECT_EQ(moved, untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, LivesClockSetBackTest,
    ::testing::Values(
        // 2 of 5, 40 s into a 120 s interval; 130 s of waiting in all: one life, 50 s into the next.
        RoundTrip{"TenMinutes",
                  2,
                  40,
                  {{Do::Wait, 30}, {Do::Back, 600}, {Do::Wait, 60}, {Do::Forward, 600}, {Do::Wait, 40}}},
        RoundTrip{
            "AnHour", 2, 40, {{Do::Back, kAnHour}, {Do::Wait, 100}, {Do::Forward, kAnHour}, {Do::Wait, 30}}},
        RoundTrip{"ADay", 1, 100, {{Do::Back, kADay}, {Do::Wait, 130}, {Do::Forward, kADay}, {Do::Wait, 5}}},
        RoundTrip{"ManySmallSteps",
                  3,
                  10,
                  {{Do::Back, 20},
                   {Do::Wait, 4},
                   {Do::Back, 20},
                   {Do::Wait, 4},
                   {Do::Back, 20},
                   {Do::Wait, 4},
                   {Do::Back, 20},
                   {Do::Wait, 4},
                   {Do::Forward, 20},
                   {Do::Wait, 4},
                   {Do::Forward, 20},
                   {Do::Wait, 4},
                   {Do::Back, 5},
                   {Do::Forward, 25},
                   {Do::Wait, 4},
                   {Do::Forward, 20},
                   {Do::Wait, 30}}},
        // At the cap the failure starts the interval: it must start at the untouched clock's now.
        RoundTrip{"ALevelFailedWhileTheClockIsBack",
                  5,
                  0,
                  {{Do::Back, kAnHour},
                   {Do::Wait, 3},
                   {Do::Fail},
                   {Do::Wait, 20},
                   {Do::Forward, kAnHour},
                   {Do::Wait, 30}}},
        RoundTrip{"ALevelFailedBelowTheCapWhileTheClockIsBack",
                  3,
                  60,
                  {{Do::Back, kADay}, {Do::Fail}, {Do::Wait, 20}, {Do::Forward, kADay}, {Do::Wait, 50}}},
        // The program closed and opened again while the clock was back.
        RoundTrip{"ARestartWhileTheClockIsBack",
                  4,
                  10,
                  {{Do::Back, kAnHour},
                   {Do::Wait, 20},
                   {Do::Restart},
                   {Do::Wait, 20},
                   {Do::Forward, kAnHour},
                   {Do::Wait, 100}}},
        RoundTrip{"AFailureAtTheCapAfterARestartWhileBack",
                  5,
                  0,
                  {{Do::Back, kADay},
                   {Do::Restart},
                   {Do::Fail},
                   {Do::Wait, 10},
                   {Do::Forward, kADay},
                   {Do::Wait, 30}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
