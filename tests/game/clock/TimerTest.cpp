#include "game/GameTestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/clock/TimerLogic.h"
#include "game/clock/TimerViewLogic.h"
#include "game/lobby/TutorialFeature.h"
#include "game/wallet/LivesFeature.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <tuple>

namespace game::testing {
namespace {

using clock::TimerFeature;
using levels::EnumLevelState;

// The real game scene with the level timer; the first test level has 9 items, so with
// secondsPerItemPair 6 (set here, whatever is authored) its countdown is 27 s, after a start delay of
// 1 s.
class TimerTest : public GameTest {
protected:
    void Build(uint64_t seed = 1, std::function<void(GameData&)> edit = {}) {
        GameTest::Build(seed, [edit](GameData& data) {
            WithTimer(data, 6.0f);
            if (edit) {
                edit(data);
            }
        });
    }
    void Start(uint64_t seed = 1, std::function<void(GameData&)> edit = {}) {
        Build(seed, std::move(edit));
        session->Step();
    }
    TimerFeature& Timer() { return Hub<TimerFeature>(); }
    std::string Label() { return Timer().timerViewRefs.timerText->text; }
    bool LabelShown() { return Timer().timerViewRefs.view->gameObject().ActiveInHierarchy(); }
    double GameTime() const { return runtime.time.GameTime(); }

    // Steps until the predicate holds; fails the test after maxSeconds of frames.
    void StepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; !done(); ++i) {
            ASSERT_LT(i, static_cast<int>(maxSeconds * 60.0))
                << "did not happen within " << maxSeconds << " s";
            session->Step();
        }
    }
    void StepSeconds(double seconds) { session->StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    static void WithTimer(GameData& data, float secondsPerItemPair, float delay = 1.0f) {
        data.timer.secondsPerItemPair = secondsPerItemPair;
        data.timer.delayBeforeStartTimer = delay;
    }
    nlohmann::json StoredRecord() {
        return nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
    }
};

// Seconds of a countdown from the time per item pair and the board's item count, in single precision,
// a half going to the even whole second.
struct RoundingCase {
    float secondsPerItemPair;
    int items;
    int seconds;
};

TEST_F(TimerTest, TheCountdownLengthRoundsAHalfToTheEvenSecond) {
    const RoundingCase cases[] = {
        {4.5f, 30, 68},  // 67.5
        {3.0f, 30, 45},  // exactly
        {5.0f, 9, 22},   // 22.5
        {47.0f, 1, 24},  // 23.5
        {45.0f, 1, 22},  // 22.5
        {0.1f, 9, 0},    // 0.45
        {4.6f, 25, 58},  // 57.5
        {4.2f, 25, 52},  // 52.5
        {15.111111f, 9, 68},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(clock::TimerLogic::SecondsAtStart(c.secondsPerItemPair, c.items), c.seconds)
            << c.secondsPerItemPair << " s per pair, " << c.items << " items";
    }
}

TEST_F(TimerTest, EachStartRecomputesTheLengthFromTheBoard) {
    Start(1, [](GameData& d) { WithTimer(d, 5.0f); });
    ASSERT_EQ(Items().items.size(), 9u);
    EXPECT_EQ(Timer().timerSecondsAtStart, 22) << "22.5 rounds to the even 22";
    EXPECT_EQ(Timer().timerSecondsLeft, 22);
    EXPECT_EQ(Label(), "00:22");
    EXPECT_TRUE(LabelShown());
    // A completed level resets the seconds; the next one (12 items) gets its own full time.
    Levels().completeLevelsCount = 1;
    Levels().SetLevelState(EnumLevelState::LevelComplete);
    EXPECT_EQ(Timer().timerSecondsLeft, 0);
    EXPECT_FALSE(LabelShown()) << "no label on a completed level";
    Levels().StartClassic();
    ASSERT_EQ(Items().items.size(), 12u);
    EXPECT_EQ(Timer().timerSecondsAtStart, 30);
    EXPECT_EQ(Timer().timerSecondsLeft, 30);
}

// N first, then one second off on every whole second after the delay, the frame length whatever;
// the tick that reaches 0 ends it, right after the label has shown 00:00, and the time-is-up offer
// opens; closing it fails the level.
TEST_F(TimerTest, ASixtyEightSecondCountdownLastsSixtyEightSecondsAndTimesOutIntoTheOffer) {
    Build(1, [](GameData& d) { WithTimer(d, 15.111111f, 1.5f); });
    auto& timer = Timer();
    std::vector<std::pair<int, double>> updates;  // seconds shown, game time
    double startedAt = -1.0;
    double finishedAt = -1.0;
    int failures = 0;
    std::vector<engine::Subscription> watch;
    watch.push_back(
        timer.OnUpdated.Subscribe([&] { updates.emplace_back(timer.timerSecondsLeft, GameTime()); }));
    watch.push_back(timer.OnStarted.Subscribe([&] { startedAt = GameTime(); }));
    watch.push_back(timer.OnFinished.Subscribe([&] { finishedAt = GameTime(); }));
    watch.push_back(Levels().OnLevelStateSet.Subscribe(
        [&] { failures += Levels().state == EnumLevelState::LevelFailed ? 1 : 0; }));
    session->Step();
    ASSERT_EQ(timer.timerSecondsAtStart, 68);
    const double levelStart = GameTime();
    StepUntil([&] { return finishedAt >= 0.0; }, 75.0);

    constexpr double kFrame = 1.0 / 60.0;
    EXPECT_NEAR(startedAt - levelStart, 1.5, kFrame) << "the start delay";
    EXPECT_NEAR(finishedAt - startedAt, 68.0, kFrame) << "68 s, not the 69.1 s of 61-frame waits";
    ASSERT_EQ(updates.size(), 69u);
    for (size_t i = 0; i < updates.size(); ++i) {
        EXPECT_EQ(updates[i].first, 68 - static_cast<int>(i));
    }
    // Every tick on its whole second after the delay, within a frame.
    for (size_t i = 1; i < updates.size(); ++i) {
        EXPECT_NEAR(updates[i].second - startedAt, static_cast<double>(i), kFrame) << "tick " << i;
    }
    EXPECT_EQ(failures, 0) << "the level waits for a continuation";
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_TRUE(timer.waitingForContinue);
    EXPECT_TRUE(timer.isTimeIsUpViewActive);
    EXPECT_EQ(timer.timerSecondsLeft, 0);
    // Closed with a click where the close button shows: the level fails once.
    const auto* close = timer.timeIsUpViewRefs.closeBtn->gameObject().GetComponent<engine::RectTransform>();
    session->StepSeconds(0.5f);
    session->TapAt(close->ScreenRect().Center());
    EXPECT_EQ(failures, 1) << "closing the offer fails the classic level once";
    EXPECT_EQ(Levels().state, EnumLevelState::LevelFailed);
    EXPECT_EQ(timer.timerSecondsLeft, 0);
    EXPECT_FALSE(timer.waitingForContinue);
    EXPECT_FALSE(timer.isTimeIsUpViewActive);
    EXPECT_TRUE(LabelShown()) << "the label stays on a failed level";
    EXPECT_EQ(Label(), "00:00");
    EXPECT_TRUE(Levels().itemPairsToGenerate->empty()) << "the failed level is not kept";
    // The failed view's restart starts the level afresh with its full time.
    TapUi("Canvas/LevelFailedView/RestartBtn");
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(timer.timerSecondsLeft, timer.timerSecondsAtStart);
}

TEST_F(TimerTest, TheClockRunningOutAfterTheBoardIsClearedNeitherFailsTheLevelNorCostsALife) {
    Start();
    auto& timer = Timer();
    auto& lives = Hub<wallet::LivesFeature>();
    std::vector<EnumLevelState> ends;
    int finished = 0;
    std::vector<engine::Subscription> watch;
    watch.push_back(Levels().OnLevelStateSet.Subscribe([&] {
        if (Levels().state != EnumLevelState::Running) {
            ends.push_back(Levels().state);
        }
    }));
    watch.push_back(timer.OnFinished.Subscribe([&] { ++finished; }));
    Settle();
    const int livesBefore = lives.livesCount;
    for (int group = 0; group < 3; ++group) {
        for (int copy = 0; copy < 3; ++copy) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
            session->StepSeconds(0.4f);
        }
    }
    StepUntil([&] { return Levels().levelCompletionPending; }, 3.0);
    // The last second of the countdown falls within the second before the level completes.
    timer.timerSecondsLeft = 1;
    StepUntil([&] { return !ends.empty(); }, 3.0);
    StepSeconds(0.5);

    EXPECT_EQ(ends, std::vector<EnumLevelState>{EnumLevelState::LevelComplete});
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(lives.livesCount, livesBefore);
    EXPECT_EQ(Levels().completeLevelsCount, 1);
}

TEST_F(TimerTest, TheLabelShowsWholeMinutesWithoutWrappingIntoHours) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {9, "00:09"},    {59, "00:59"},    {60, "01:00"},      {125, "02:05"},
        {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {86400, "1440:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(clock::TimerViewLogic::Text(seconds), text) << seconds << " s";
    }
    Start();
    Timer().timerSecondsLeft = 6000;
    Timer().RefreshTimer();
    EXPECT_EQ(Label(), "100:00");
}

// On every level state the label shows, except in the lobby, on a completed level, in the tutorial
// and in a tourney level.
TEST_F(TimerTest, TheLabelFollowsTheLevelStateAndNeverShowsInTheTutorialOrATourney) {
    Start();
    auto& tutorial = Hub<lobby::TutorialFeature>();
    const std::tuple<const char*, std::function<void()>, bool> cases[] = {
        {"classic", [&] { Levels().StartClassic(); }, true},
        {"lobby", [&] { Levels().SetLevelState(EnumLevelState::Lobby); }, false},
        {"continued", [&] { Levels().ContinueClassic(); }, true},
        {"failed", [&] { Levels().SetLevelState(EnumLevelState::LevelFailed); }, true},
        {"complete", [&] { Levels().SetLevelState(EnumLevelState::LevelComplete); }, false},
        {"failed after complete", [&] { Levels().SetLevelState(EnumLevelState::LevelFailed); }, true},
        {"tourney", [&] { Levels().StartTourney(); }, false},
        {"classic after a tourney", [&] { Levels().StartClassic(); }, true},
        {"tutorial",
         [&] {
             tutorial.isTutorialActive = true;
             Levels().StartClassic();
         },
         false},
        {"failed in the tutorial", [&] { Levels().SetLevelState(EnumLevelState::LevelFailed); }, false},
    };
    for (const auto& [name, enter, shown] : cases) {
        enter();
        EXPECT_EQ(LabelShown(), shown) << name;
        EXPECT_EQ(Timer().isTimerViewActive, shown) << name;
    }
}

// A tourney or tutorial level has no countdown: its fresh start resets the seconds and stops there.
// A tourney keeps the classic level's seconds for that level's return; a fresh tutorial level starts
// from none.
TEST_F(TimerTest, ATourneyOrTutorialStartRunsNoCountdownAndATourneyKeepsTheClassicSeconds) {
    const std::tuple<const char*, std::function<void()>, bool> cases[] = {
        {"tourney", [this] { Levels().StartTourney(); }, true},
        {"tutorial",
         [this] {
             Hub<lobby::TutorialFeature>().isTutorialActive = true;
             Levels().StartClassic();
         },
         false},
    };
    for (const auto& [name, enter, keepsSeconds] : cases) {
        Start();
        StepSeconds(2.5);
        const int before = Timer().timerSecondsLeft;
        ASSERT_GT(before, 0);
        int finished = 0;
        auto watch = Timer().OnFinished.Subscribe([&] { ++finished; });
        enter();
        EXPECT_EQ(Timer().timerSecondsLeft, keepsSeconds ? before : 0) << name;
        StepSeconds(3.0);
        EXPECT_EQ(finished, 0) << name << ": a countdown at 0 would have ended";
        EXPECT_EQ(Levels().state, EnumLevelState::Running) << name;
        EXPECT_FALSE(LabelShown()) << name;
        EXPECT_FALSE(Timer().isTimeIsUpViewActive) << name << ": no offer without a countdown";
        watch = {};
        session.reset();
    }
}

TEST_F(TimerTest, TheLobbyStopsTheCountdownAndTheResumedLevelGoesOnWithItsSecondsAfterTheDelay) {
    Start(1, [](GameData& d) { WithTimer(d, 6.0f, 2.0f); });
    StepSeconds(6.0);
    const int left = Timer().timerSecondsLeft;
    EXPECT_EQ(left, 27 - 4);
    // Home through the pause.
    TapUi("Canvas/Board/PauseBtn");
    TapUi("Canvas/PauseView/Panel/LobbyBtn");
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    StepSeconds(5.0);
    EXPECT_EQ(Timer().timerSecondsLeft, left) << "stopped, seconds kept";
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "nothing comes back by itself";
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    ASSERT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Label(), fmt::format("00:{}", left)) << "the label shows what was left first";
    StepSeconds(1.9);
    EXPECT_EQ(Timer().timerSecondsLeft, left) << "nothing within the start delay";
    StepSeconds(1.2);
    EXPECT_EQ(Timer().timerSecondsLeft, left - 1);
}

TEST_F(TimerTest, StartingACountdownOverARunningOneReplacesIt) {
    Start();
    StepSeconds(3.5);
    const int left = Timer().timerSecondsLeft;
    // A continued start (the level rebuilt from its saved description) while the countdown runs.
    Levels().ContinueClassic();
    StepSeconds(1.0 + 3.5);
    EXPECT_EQ(Timer().timerSecondsLeft, left - 3) << "one second a second, not two";
}

// The ads hub's hold: set from the moment an ad passes the gate until it ends, closed or failed to
// display. The countdown takes no second while it is set, also at time scale 1 (a rewarded ad).
TEST_F(TimerTest, AnAdOnScreenHoldsTheCountdownAndItsEndOrFailedDisplayFreesIt) {
    Start();
    StepSeconds(3.5);
    auto& ads = Hub<ads::AdsFeature>();
    const int left = Timer().timerSecondsLeft;
    ads._paused = true;
    StepSeconds(5.0);
    EXPECT_EQ(Timer().timerSecondsLeft, left);
    EXPECT_TRUE(Timer()._paused);
    // A failed display clears the hold, as a closed ad does.
    ads._paused = false;
    session->Step();
    EXPECT_FALSE(Timer()._paused);
    StepSeconds(2.0);
    EXPECT_EQ(Timer().timerSecondsLeft, left - 2) << "ticking on its whole seconds again";
    // Time scale 0 (an interstitial on screen) holds it too: no tick is due at all.
    runtime.time.timeScale = 0.0f;
    StepSeconds(5.0);
    EXPECT_EQ(Timer().timerSecondsLeft, left - 2);
    runtime.time.timeScale = 1.0f;
}

struct BadStoredCase {
    const char* name;
    const char* fields;
    int seconds;
    int bought;
    bool warned;
};

TEST_F(TimerTest, BadStoredTimerValuesAreTakenAsZeroWithAWarning) {
    const BadStoredCase cases[] = {
        {"negative seconds", R"("timerSeconds":-5,"additionalTimeBoughtTimes":1)", 0, 1, true},
        {"over a day", R"("timerSeconds":86401,"additionalTimeBoughtTimes":0)", 0, 0, true},
        {"a day", R"("timerSeconds":86400,"additionalTimeBoughtTimes":0)", 86400, 0, false},
        {"negative count", R"("timerSeconds":12,"additionalTimeBoughtTimes":-3)", 12, 0, true},
    };
    for (const BadStoredCase& c : cases) {
        engine::LogCapture log;
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,{}}})", c.fields));
        Build();
        EXPECT_EQ(Timer().timerSecondsLeft, c.seconds) << c.name;
        EXPECT_EQ(Timer().additionalTimeBoughtTimes, c.bought) << c.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Timer: the record"), c.warned) << c.name;
        session.reset();
    }
}

TEST_F(TimerTest, ARelaunchResumesTheStoredSecondsAfterTheStartDelay) {
    Start();
    StepSeconds(5.5);
    const int left = Timer().timerSecondsLeft;
    ASSERT_EQ(left, 27 - 4);
    session->Relaunch();  // quits (which saves), then starts again on the same store
    EXPECT_EQ(StoredRecord().at("timerSeconds"), left);
    session->Step();
    ASSERT_TRUE(Levels().isLevelContinued);
    EXPECT_EQ(Timer().timerSecondsLeft, left);
    EXPECT_EQ(Label(), fmt::format("00:{}", left));
    StepSeconds(0.9);
    EXPECT_EQ(Timer().timerSecondsLeft, left) << "within the start delay";
    StepSeconds(1.2);
    EXPECT_EQ(Timer().timerSecondsLeft, left - 1);
}

// A kill while the level waits for a continuation: the flag was saved in the frame it changed, so
// the next launch drops that level and takes a life instead of continuing it for free.
TEST_F(TimerTest, AKillWhileWaitingForAContinuationCostsALifeAndTheLevelOnTheNextLaunch) {
    Start();
    StepSeconds(3.0);
    Timer().waitingForContinue = true;
    session->Step();
    const nlohmann::json saved = StoredRecord();
    EXPECT_TRUE(saved.at("waitingForContinue").get<bool>()) << "saved at the end of the frame it changed";
    EXPECT_FALSE(saved.at("itemPairsToGenerate").empty());
    const std::string onDisk = store.GetString("LocalData").value();

    session.reset();  // killed: nothing more is written
    store.SetString("LocalData", onDisk);
    Build();
    int livesPaid = 0;
    auto watch = Hub<wallet::LivesFeature>().OnPayLife.Subscribe([&] { ++livesPaid; });
    session->Step();
    EXPECT_EQ(livesPaid, 1);
    EXPECT_FALSE(Timer().waitingForContinue);
    EXPECT_FALSE(Levels().isLevelContinued) << "the waiting level is dropped";
    EXPECT_EQ(Timer().timerSecondsLeft, Timer().timerSecondsAtStart) << "the next level has its full time";
    session->Step();
    EXPECT_FALSE(StoredRecord().at("waitingForContinue").get<bool>()) << "and that is saved at once";
}

TEST_F(TimerTest, EverySaveHoldsTheTimersFields) {
    Start();
    StepSeconds(4.5);
    Timer().additionalTimeBoughtTimes = 2;  // a bought continuation is saved in its frame
    session->Step();
    const nlohmann::json saved = StoredRecord();
    EXPECT_EQ(saved.at("timerSeconds"), Timer().timerSecondsLeft);
    EXPECT_EQ(saved.at("additionalTimeBoughtTimes"), 2);
    EXPECT_EQ(saved.at("waitingForContinue"), false);
}

}  // namespace
}  // namespace game::testing
