/*
 * Checks the level countdown and the driver's clock by running scripts and comparing the dumps
 * they write along the way. SetUp() prepares a data folder and a store, and Environment() points
 * the driver at both, so a test that wants other timer values must call WriteTimer() before it
 * runs anything. Play(), Dump() and the steps between them are pieces of script text that take
 * effect only when the joined script is run. Expected times follow from the 9 items of the level,
 * the seconds per pair and the delay before the countdown.
 */
#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessDriver.h"
#include "app/headless/HeadlessRunTest.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScenarioScript.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/UserDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

// The driver on the small test levels with the level timer's settings written into a data overlay
// of the test's own. A new player's first level is the tutorial's, which has no countdown: the store
// holds one completed level, so the game opens in the lobby, and the overlay's second level is a copy
// of the first (9 items). Play() is the lobby's play button.
class TimerScenarioTest : public HeadlessRunTest {
protected:
    void SetUp() override {
        // The base class creates the test's folder, so it has to come before anything written
        // below it.
        HeadlessRunTest::SetUp();
        std::filesystem::create_directories(folder / "data");
        auto levels = nlohmann::json::parse(
            std::ifstream(std::filesystem::path(TT_SOURCE_DIR) / "tests/game/data/levels.json"));
        levels.at("startLevels")[1] = levels.at("startLevels")[0];
        std::ofstream(folder / "data/levels.json") << levels;
        WriteTimer(6.0, 1.0);
        // This must be the same folder that Environment() hands to the driver, or the game would
        // start as a new player. The local handle is released when SetUp() ends, before a run
        // opens the store.
        auto store = engine::SqlitePreferencesStore::Open(engine::DefaultStoreFile(folder / "store"));
        ASSERT_TRUE(store);
        store->SetString("LocalData", R"({"dataVersion": 1.0, "completeLevelsCount": 1})");
    }

    // Replaces the timer settings for runs started afterwards. The level's time is the seconds per
    // pair times half the number of items: with 9 items, 6.0 gives 27 s, 2.0 gives 9 s and 20.0
    // gives 90 s. The delay is in seconds and comes before the countdown, not out of it.
    void WriteTimer(double secondsPerItemPair, double delay) {
        std::ofstream(folder / "data/timer.json")
            << nlohmann::json{{"additionalTimeAmountFromAd", 30},
                              {"additionalTimeAmountFromPurchase", 30},
                              {"additionalTimeCost", 100},
                              {"delayBeforeStartTimer", delay},
                              {"secondsPerItemPair", secondsPerItemPair}};
    }
    // The store is on disk and not in memory, because the completed level written by SetUp() has
    // to reach the game.
    EnvironmentOptions Environment() override {
        EnvironmentOptions env = SmallLevels();
        env.dataDir = folder / "data";
        env.memoryStore = false;
        env.storeDir = folder / "store";
        return env;
    }
    // Returns a script line and writes nothing itself; the file exists once the run has passed
    // that line.
    std::string Dump(const std::string& name) {
        return R"({"do": "dump", "file": ")" + (folder / name).string() + "\"}\n";
    }
    // Seconds between the start of 2027 in UTC, which is the number subtracted here, and the
    // dump's clock. A clock at 00:00:01.5 on the first of January gives 1.5.
    static double SecondsFrom2027(const nlohmann::json& dump) {
        const auto clock = engine::DateTime::ParseIso(dump.at("time").at("clockUtc").get<std::string>());
        return clock->ToUnixSeconds() - 1'798'761'600.0;
    }
    static std::string Play() {
        return R"({"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"})"
               "\n";
    }
    // The result points into the given dump. With a temporary, as in Timer(Read(...)), the value
    // must be taken within the same statement.
    static const nlohmann::json& Timer(const nlohmann::json& dump) { return dump.at("hubs").at("timer"); }
};

TEST_F(TimerScenarioTest, TheDriversWallClockMovesWithItsFramesFrom2027AndStaysSettable) {
    const nlohmann::json first = Run("{\"do\": \"frames\", \"count\": 90}\n" + Dump("first.json") +
                                     R"({"do": "clock", "set": "2027-03-01T08:00:00"})"
                                     "\n"
                                     R"({"do": "waitReal", "seconds": 2.0})"
                                     "\n"
                                     R"({"do": "clock", "advance": 60})"
                                     "\n");
    const nlohmann::json mid = Read("first.json");
    // The frame count comes from the dump and not from the script's 90, since the clock has also
    // moved with the frames before the script.
    const auto frames = mid.at("time").at("frame").get<int64_t>();
    EXPECT_GT(frames, 90) << "the loader's frames count too";
    EXPECT_NEAR(SecondsFrom2027(mid), static_cast<double>(frames) / 60.0, 1e-4) << "1/60 s a frame";
    const auto set = engine::DateTime::ParseIso("2027-03-01T08:00:00")->ToUnixSeconds();
    const double afterSet =
        engine::DateTime::ParseIso(first.at("time").at("clockUtc").get<std::string>())->ToUnixSeconds() - set;
    // The clock was set to a fixed time, so the frames before it drop out and 2 + 60 = 62 s
    // remain.
    EXPECT_NEAR(afterSet, 2.0 + 60.0, 1e-4) << "two seconds of frames after the set, then the advance";
}

TEST_F(TimerScenarioTest, StepsThatRunFramesAreRefusedInTheBackgroundNamingTheLine) {
    const char* steps[] = {
        R"({"do": "wait", "seconds": 1})",        R"({"do": "waitReal", "seconds": 1})",
        R"({"do": "frames", "count": 1})",        R"({"do": "settle"})",
        R"({"do": "tapAt", "x": 540, "y": 900})",
    };
    for (const char* step : steps) {
        std::string error;
        const std::string text = std::string(R"({"do": "background"})") + "\n" +
                                 R"({"do": "clock", "advance": 600})" + "\n" + step + "\n";
        auto script = ScenarioScript::Parse(text, "script", error);
        ASSERT_TRUE(script) << error;
        ScenarioRunner runner(Environment());
        EXPECT_FALSE(runner.Run(*script, error)) << step;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find("background"), std::string::npos) << error;
    }
    // Through the program: exit 2.
    std::ofstream(folder / "bad.txt") << R"({"do": "background"})"
                                      << "\n"
                                      << R"({"do": "wait", "seconds": 1})"
                                      << "\n";
    HeadlessOptions options;
    options.environment = Environment();
    options.scriptFile = (folder / "bad.txt").string();
    EXPECT_EQ(RunHeadless(options), 2);
}

// In the background the game gets no frames: the countdown holds however long the wall clock runs.
TEST_F(TimerScenarioTest, TheBackgroundHoldsTheCountdownWhileTheWallClockGoesOn) {
    // The wait is longer than the 1 s delay but far shorter than the 27 s of the level, so the
    // time cannot run out before the game goes to the background.
    const nlohmann::json after = Run(Play() +
                                     R"({"do": "wait", "seconds": 3.5})"
                                     "\n" +
                                     Dump("before.json") +
                                     R"({"do": "background"})"
                                     "\n"
                                     R"({"do": "clock", "advance": 3600})"
                                     "\n" +
                                     Dump("away.json") +
                                     R"({"do": "foreground"})"
                                     "\n");
    const nlohmann::json before = Read("before.json");
    const nlohmann::json away = Read("away.json");
    EXPECT_EQ(away.at("time").at("frame"), before.at("time").at("frame")) << "no frame in the background";
    EXPECT_GT(Timer(before).at("timerSecondsLeft").get<int>(), 0);
    EXPECT_EQ(Timer(after).at("timerSecondsLeft"), Timer(before).at("timerSecondsLeft"));
    EXPECT_EQ(Timer(after).at("timerText"), Timer(before).at("timerText"));
    // The extra 1/60 s is the one frame that runs after the return to the foreground.
    EXPECT_NEAR(SecondsFrom2027(after) - SecondsFrom2027(before), 3600.0 + 1.0 / 60.0, 1e-4);
    EXPECT_EQ(after.at("level").at("state"), "Running");
}

TEST_F(TimerScenarioTest, ATimeOutOpensTheOfferWhoseCloseFailsTheLevelAndTheNextLevelHasItsFullTime) {
    WriteTimer(2.0, 1.0);  // 9 items: 9 s
    // A dump every quarter second of real time (game time stands still under the offer), a click on
    // the offer's close button, a dump every quarter second under the failed view (it stops the
    // game's time too), then the failed view's restart.
    std::string script = Play();
    // 48 waits of 0.25 s cover 12 s. The delay and the countdown take 1 + 9 = 10 s, which leaves
    // about 2 s for the level to start and the offer to show.
    for (int i = 0; i < 48; ++i) {
        script += R"({"do": "waitReal", "seconds": 0.25})"
                  "\n" +
                  Dump(fmt::format("at{}.json", i));
    }
    script += R"({"do": "click", "path": "Canvas/TimeIsUpView/CloseBtn"})"
              "\n" +
              Dump("failed.json");
    for (int i = 0; i < 4; ++i) {
        script += R"({"do": "waitReal", "seconds": 0.25})"
                  "\n" +
                  Dump(fmt::format("later{}.json", i));
    }
    script += R"({"do": "click", "path": "Canvas/LevelFailedView/RestartBtn"})"
              "\n" +
              Dump("next.json");
    Run(script);
    // Finds the first dump that shows the offer. The index stays -1 while there is none, and the
    // loop ends at the first hit.
    int offerAt = -1;
    for (int i = 0; i < 48 && offerAt < 0; ++i) {
        offerAt = Timer(Read(fmt::format("at{}.json", i))).at("isTimeIsUpViewActive").get<bool>() ? i : -1;
    }
    // At least 1 and not 0, because the dump before the offer is read next.
    ASSERT_GE(offerAt, 1) << "no time-out within 12 s";
    const nlohmann::json before = Read(fmt::format("at{}.json", offerAt - 1));
    // The last dump of the series, not the first with the offer, so it also shows that the offer
    // stays open and holds the level.
    const nlohmann::json offer = Read("at47.json");
    EXPECT_EQ(Timer(before).at("timerSecondsAtStart"), 9);
    EXPECT_EQ(before.at("level").at("state"), "Running");
    EXPECT_EQ(offer.at("level").at("state"), "Running") << "the level waits on the offer";
    EXPECT_EQ(Timer(offer).at("timerSecondsLeft"), 0);
    EXPECT_EQ(Timer(offer).at("timerText"), "00:00");
    EXPECT_TRUE(Timer(offer).at("waitingForContinue").get<bool>());
    EXPECT_TRUE(Timer(offer).at("timeIsUpView").at("shown").get<bool>());
    EXPECT_EQ(offer.at("time").at("timeScale"), 0.0);
    bool logged = false;
    // A log entry is searched as dumped text, so the check does not depend on how the entry is
    // built.
    for (const auto& line : offer.at("log")) {
        logged = logged || line.dump().find("time is up") != std::string::npos;
    }
    EXPECT_TRUE(logged);

    const nlohmann::json failed = Read("failed.json");
    EXPECT_EQ(failed.at("level").at("state"), "LevelFailed");
    EXPECT_EQ(Timer(failed).at("timerSecondsLeft"), 0);
    EXPECT_TRUE(Timer(failed).at("isTimerViewActive").get<bool>()) << "the label stays on a failed level";
    EXPECT_FALSE(Timer(failed).at("waitingForContinue").get<bool>());
    EXPECT_FALSE(Timer(failed).at("isTimeIsUpViewActive").get<bool>());
    EXPECT_TRUE(failed.at("record").at("itemPairsToGenerate").empty()) << "the failed level is not kept";
    // The failed view holds the game until the player answers; nothing starts by itself.
    const nlohmann::json later = Read("later3.json");
    EXPECT_EQ(later.at("level").at("state"), "LevelFailed");
    EXPECT_TRUE(later.at("hubs").at("levelFailedView").at("isViewActive").get<bool>());
    EXPECT_EQ(later.at("time").at("timeScale"), 0.0);
    // The restart starts the level again, afresh, with its full 9 s.
    const nlohmann::json next = Read("next.json");
    EXPECT_EQ(next.at("level").at("state"), "Running");
    EXPECT_FALSE(next.at("level").at("isLevelContinued").get<bool>());
    // The dump follows the restart click without a wait, so the 1 s delay is still running and no
    // second has been taken off.
    EXPECT_EQ(Timer(next).at("timerSecondsLeft"), 9);
}

// The quit saves the seconds left; the level continued from the relaunched lobby shows them and
// counts on after the delay.
TEST_F(TimerScenarioTest, ARelaunchResumesTheStoredSecondsAfterTheStartDelay) {
    WriteTimer(20.0, 8.0);  // 90 s
    // 12.5 s less the 8 s delay leaves at most 4.5 s of counting, so the level is left well before
    // its end and with more than a minute to go.
    const nlohmann::json dump = Run(Play() +
                                    R"({"do": "wait", "seconds": 12.5})"
                                    "\n" +
                                    Dump("left.json") +
                                    R"({"do": "relaunch"})"
                                    "\n" +
                                    Play() + Dump("relaunched.json") +
                                    R"({"do": "wait", "seconds": 9.5})"
                                    "\n");
    const int left = Timer(Read("left.json")).at("timerSecondsLeft").get<int>();
    // The countdown must have moved before the relaunch; with 90 still showing, a resumed level
    // could not be told from a fresh one.
    ASSERT_LT(left, 90);
    const nlohmann::json relaunched = Read("relaunched.json");
    EXPECT_TRUE(relaunched.at("level").at("isLevelContinued").get<bool>());
    EXPECT_EQ(Timer(relaunched).at("timerSecondsLeft"), left) << "nothing within the delay";
    // The fixed "01:" holds because the seconds left lie between 60 and 89: 86 would read "01:26".
    EXPECT_EQ(Timer(relaunched).at("timerText"), fmt::format("01:{:02}", left - 60));
    const int later = Timer(dump).at("timerSecondsLeft").get<int>();
    EXPECT_LT(later, left) << "counting again after the delay";
    // The second wait passes the 8 s delay by 1.5 s, so the whole seconds shown may drop by one or
    // two, but not by more.
    EXPECT_GE(later, left - 2);
}

}  // namespace
}  // namespace app::testing
