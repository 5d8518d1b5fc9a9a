#include "app/bot/BotRunner.h"

#include "app/bot/BotTestData.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace app::testing {
namespace {

class BotRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    static BotOptions Options(int levels, BotPolicyKind policy, uint64_t seed = 1) {
        BotOptions options;
        options.environment = SmallLevels(seed);
        options.levels = levels;
        options.policy = policy;
        return options;
    }
    // Each call makes a new runner, so two calls with equal options differ only if the run itself
    // does not repeat.
    static std::vector<std::string> Lines(const BotOptions& options) {
        std::vector<std::string> lines;
        BotRunner(options).Run([&](const LevelReport& report) { lines.push_back(report.ToJson().dump()); });
        return lines;
    }
};

TEST_F(BotRunnerTest, TheSameSeedGivesTheSameLines) {
    for (BotPolicyKind policy : {BotPolicyKind::Greedy, BotPolicyKind::Random}) {
        const auto first = Lines(Options(3, policy, 7));
        // Checked before the comparison, since two empty runs would be equal as well.
        ASSERT_EQ(first.size(), 3u) << ToString(policy);
        EXPECT_EQ(Lines(Options(3, policy, 7)), first) << ToString(policy);
    }
}

TEST_F(BotRunnerTest, TheLineHoldsTheLevelsFiguresInAFixedOrder) {
    // The tutorial's level, then the first one on the clock.
    const auto lines = Lines(Options(2, BotPolicyKind::Greedy));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& text : lines) {
        SCOPED_TRACE(text);
        const auto line = nlohmann::ordered_json::parse(text);
        std::vector<std::string> keys;
        for (const auto& [key, value] : line.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"levelId",
                                                  "levelLoopId",
                                                  "startedBy",
                                                  "outcome",
                                                  "items",
                                                  "taps",
                                                  "matches",
                                                  "hintsUsed",
                                                  "seconds",
                                                  "timerSecondsAtStart",
                                                  "timeLeft",
                                                  "coins",
                                                  "coinsSpent",
                                                  "lives",
                                                  "livesLost",
                                                  "livesWaitSeconds",
                                                  "stars",
                                                  "offers",
                                                  "offersTaken",
                                                  "prompts",
                                                  "completeLevelsCount"}));
        EXPECT_EQ(line["outcome"], "LevelComplete");
        EXPECT_TRUE(line["offers"].is_array());
        EXPECT_TRUE(line["offersTaken"].is_array());
        // Milliseconds at most, so the text of equal runs is equal.
        const double seconds = line["seconds"].get<double>();
        EXPECT_NEAR(seconds * 1000.0, std::round(seconds * 1000.0), 1e-6);
    }
    const auto tutorial = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(tutorial["startedBy"], "tutorial");
    EXPECT_TRUE(tutorial["timeLeft"].is_null()) << "the tutorial's level runs no countdown";
    EXPECT_EQ(tutorial["timerSecondsAtStart"], 0);
    EXPECT_EQ(tutorial["stars"], 0) << "the tutorial's level gives no stars";
    const auto timed = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(timed["startedBy"], "nextLevel");
    EXPECT_TRUE(timed["timeLeft"].is_number_integer()) << "a classic level runs a countdown";
    EXPECT_GT(timed["timerSecondsAtStart"].get<int>(), 0);
    // Its stars' claim, multiplied for an ad on the roulette's x5, is the level's own.
    EXPECT_EQ(timed["offersTaken"],
              nlohmann::ordered_json::parse(R"([{"offer":"ClaimStars","choice":"ad"}])"));
    EXPECT_GT(timed["stars"].get<int>(), 0);
    EXPECT_EQ(timed["stars"].get<int>() % 5, 0);
}

// What started each level follows from how the one before ended; the balances never go below zero
// and the coins move only by what the lines say was spent (the game pays out none).
void ExpectStartsAndBalancesFollowTheLines(const std::vector<std::string>& lines, int coinsAtStart) {
    int coins = coinsAtStart;
    std::string before;
    for (const std::string& text : lines) {
        SCOPED_TRACE(text);
        const auto line = nlohmann::ordered_json::parse(text);
        const std::string startedBy = line["startedBy"];
        if (before.empty()) {
            EXPECT_EQ(startedBy, "tutorial") << "a new player's first level";
        } else if (before == "LevelComplete") {
            EXPECT_EQ(startedBy, "nextLevel");
        } else if (before == "LevelFailed") {
            // The failed view's restart; after a full tray, the lobby's play.
            EXPECT_TRUE(startedBy == "failedRestart" || startedBy == "lobbyPlay") << startedBy;
        } else {
            EXPECT_TRUE(startedBy == "pauseRestart" || startedBy == "relaunch") << startedBy;
        }
        before = line["outcome"];
        EXPECT_GE(line["coins"].get<int>(), 0);
        EXPECT_GE(line["lives"].get<int>(), 0);
        EXPECT_GE(line["coinsSpent"].get<int>(), 0);
        EXPECT_GE(line["livesLost"].get<int>(), 0);
        EXPECT_GE(line["hintsUsed"].get<int>(), 0);
        EXPECT_GE(line["stars"].get<int>(), 0);
        EXPECT_GE(line["livesWaitSeconds"].get<double>(), 0.0);
        coins -= line["coinsSpent"].get<int>();
        EXPECT_EQ(line["coins"].get<int>(), coins);
    }
}

TEST_F(BotRunnerTest, TwentyTimedLevelsOfTheGameRepeatByteForByteAndNoBalanceGoesNegative) {
    // The tutorial's level first, as a new player meets it, then twenty on the clock.
    BotOptions options = Options(21, BotPolicyKind::Greedy);
    options.environment.dataDir.reset();  // the game's own levels and countdown
    const auto first = Lines(options);
    ASSERT_EQ(first.size(), 21u);
    EXPECT_EQ(Lines(options), first);
    ExpectStartsAndBalancesFollowTheLines(first, 200);

    const auto tutorial = nlohmann::ordered_json::parse(first[0]);
    EXPECT_EQ(tutorial["outcome"], "LevelComplete");
    EXPECT_TRUE(tutorial["timeLeft"].is_null());
    int completed = 0;
    int leastTimeLeft = 1 << 30;
    for (const std::string& text : std::vector<std::string>(first.begin() + 1, first.end())) {
        const auto line = nlohmann::ordered_json::parse(text);
        SCOPED_TRACE(text);
        ASSERT_TRUE(line["timeLeft"].is_number_integer());
        EXPECT_GE(line["timeLeft"].get<int>(), 0);
        EXPECT_LE(line["timeLeft"].get<int>(), line["timerSecondsAtStart"].get<int>());
        const std::string outcome = line["outcome"];
        EXPECT_TRUE(outcome == "LevelComplete" || outcome == "LevelFailed") << "never stuck nor cut short";
        if (outcome == "LevelComplete") {
            ++completed;
            EXPECT_GT(line["timeLeft"].get<int>(), 0);
            leastTimeLeft = std::min(leastTimeLeft, line["timeLeft"].get<int>());
            // The ads fill at once here: every claim is multiplied on the roulette's top zone.
            EXPECT_EQ(line["offersTaken"].back(),
                      nlohmann::ordered_json::parse(R"({"offer":"ClaimStars","choice":"ad"})"));
            EXPECT_GT(line["stars"].get<int>(), 0);
            EXPECT_EQ(line["stars"].get<int>() % 5, 0);
        } else {
            EXPECT_EQ(line["timeLeft"].get<int>(), 0) << "a level fails only by running out of time";
        }
    }
    // The countdown is set for a person's pace: greedy, tapping every 0.4 s, finishes every level
    // with time to spare.
    EXPECT_EQ(completed, 20);
    EXPECT_GE(leastTimeLeft, 20);
}

// A studio's data where every offer comes up: a countdown too short for the levels, levels of many
// groups of three that fill the tray, few coins, and a rewarded ad once a minute only, so that the
// offers are met with an ad ready, with coins, and with neither. Lives run out and come back.
TEST_F(BotRunnerTest, DataWhereEveryOfferComesUpKeepsEveryBalanceAtZeroOrAbove) {
    const std::string levels = R"({
        "coinsAmountToContinueWhenNoPlaces": 100, "noFreePlacesViewShowAtItemPlacedDelay": 0.5,
        "noFreePlacesViewShowAtStartDelay": 1.0, "spawnZoneHeight": 6.0, "spawnZoneLength": 5.0,
        "spawnZoneWidth": 4.0,
        "startLevels": [{"itemTags": ["CartoonFood1"], "chances": [1.0], "copiesCountList": [{"copies": 3, "count": 3}]}],
        "cycledLevels": [{"itemTags": ["CartoonFood1", "Toy", "Hat", "CartoonPack1"], "chances": [1.0, 1.0, 1.0, 1.0],
                          "copiesCountList": [{"copies": 3, "count": 12}]}]})";
    // The game's own ad rules, with a minute between two rewarded ads.
    auto ads = nlohmann::json::parse(std::ifstream(std::filesystem::path(TT_SOURCE_DIR) / "data/ads.json"));
    for (auto& trigger : ads["rewardedTriggers"]) {
        trigger["cooldown"] = 60.0;
    }
    // Greedy, which keeps its tray from filling, meets the time and the lives running out and the
    // claims; random fills its tray too.
    std::set<std::string> met;
    for (BotPolicyKind policy : {BotPolicyKind::Greedy, BotPolicyKind::Random}) {
        SCOPED_TRACE(ToString(policy));
        BotOptions options = Options(12, policy);
        options.environment =
            SmallLevelsWith("tt-bot-every-offer", {{"levels.json", levels},
                                                   {"timer.json", ShortClock()},
                                                   {"coins.json", R"({"coinsAtStart": 300})"},
                                                   {"ads.json", ads.dump()}});
        const auto lines = Lines(options);
        ASSERT_EQ(lines.size(), 12u);
        ExpectStartsAndBalancesFollowTheLines(lines, 300);
        std::set<std::string> answers;
        for (const std::string& text : lines) {
            const auto line = nlohmann::ordered_json::parse(text);
            for (const auto& taken : line["offersTaken"]) {
                met.insert(taken["offer"].get<std::string>());
                answers.insert(taken["choice"].get<std::string>());
            }
        }
        EXPECT_TRUE(answers.contains("ad") && answers.contains("coins") && answers.contains("declined"))
            << "answered every way";
        std::filesystem::remove_all(*options.environment.dataDir);
    }
    // The hints offer opens only on a press of the hint button with none left, which neither policy
    // makes.
    EXPECT_EQ(met, (std::set<std::string>{"AdditionalPlace", "ClaimStars", "GetMoreLives", "NoFreePlaces",
                                          "TimeIsUp"}));
}

TEST_F(BotRunnerTest, AKeptStoreCarriesTheProgressToTheNextRun) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("tt-bot-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Progress left by an earlier run that stopped halfway would make the first report start past
    // level 0.
    std::filesystem::remove_all(dir);
    BotOptions options = Options(1, BotPolicyKind::Greedy);
    options.environment.memoryStore = false;
    options.environment.storeDir = dir;

    std::vector<LevelReport> reports;
    auto keep = [&](const LevelReport& r) { reports.push_back(r); };
    BotRunner(options).Run(keep);
    BotRunner(options).Run(keep);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].levelId, 0);
    EXPECT_EQ(reports[1].levelId, 1) << "the second run goes on where the first one ended";
    EXPECT_EQ(reports[1].completeLevelsCount, 2);

    // Without a store nothing is kept: every run starts at the first level.
    BotRunner(Options(1, BotPolicyKind::Greedy)).Run(keep);
    EXPECT_EQ(reports[2].levelId, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
