#include "app/bot/BotRunner.h"

#include "app/bot/BotTestData.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
    static std::vector<std::string> Lines(const BotOptions& options) {
        std::vector<std::string> lines;
        BotRunner(options).Run([&](const LevelReport& report) { lines.push_back(report.ToJson().dump()); });
        return lines;
    }
};

TEST_F(BotRunnerTest, TheSameSeedGivesTheSameLines) {
    for (BotPolicyKind policy : {BotPolicyKind::Greedy, BotPolicyKind::Random}) {
        const auto first = Lines(Options(3, policy, 7));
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
        EXPECT_EQ(keys, (std::vector<std::string>{"levelId", "levelLoopId", "outcome", "items", "taps",
                                                  "matches", "seconds", "timerSecondsAtStart", "timeLeft",
                                                  "coins", "lives", "livesWaitSeconds", "offers",
                                                  "offersTaken", "completeLevelsCount"}));
        EXPECT_EQ(line["outcome"], "LevelComplete");
        EXPECT_TRUE(line["offers"].is_array());
        EXPECT_TRUE(line["offersTaken"].is_array());
        // Milliseconds at most, so the text of equal runs is equal.
        const double seconds = line["seconds"].get<double>();
        EXPECT_NEAR(seconds * 1000.0, std::round(seconds * 1000.0), 1e-6);
    }
    const auto tutorial = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_TRUE(tutorial["timeLeft"].is_null()) << "the tutorial's level runs no countdown";
    EXPECT_EQ(tutorial["timerSecondsAtStart"], 0);
    const auto timed = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_TRUE(timed["timeLeft"].is_number_integer()) << "a classic level runs a countdown";
    EXPECT_GT(timed["timerSecondsAtStart"].get<int>(), 0);
    // Its stars' claim, declined, is the level's own.
    EXPECT_EQ(timed["offersTaken"],
              nlohmann::ordered_json::parse(R"([{"offer":"ClaimStars","choice":"declined"}])"));
}

TEST_F(BotRunnerTest, TwentyTimedLevelsOfTheGameRepeatByteForByteAndNoBalanceGoesNegative) {
    // The tutorial's level first, as a new player meets it, then twenty on the clock.
    BotOptions options = Options(21, BotPolicyKind::Greedy);
    options.environment.dataDir.reset();  // the game's own levels and countdown
    const auto first = Lines(options);
    ASSERT_EQ(first.size(), 21u);
    EXPECT_EQ(Lines(options), first);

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
        EXPECT_GE(line["coins"].get<int>(), 0);
        EXPECT_GE(line["lives"].get<int>(), 0);
        EXPECT_GE(line["livesWaitSeconds"].get<double>(), 0.0);
        const std::string outcome = line["outcome"];
        EXPECT_TRUE(outcome == "LevelComplete" || outcome == "LevelFailed") << "never stuck nor cut short";
        if (outcome == "LevelComplete") {
            ++completed;
            EXPECT_GT(line["timeLeft"].get<int>(), 0);
            leastTimeLeft = std::min(leastTimeLeft, line["timeLeft"].get<int>());
        } else {
            EXPECT_EQ(line["timeLeft"].get<int>(), 0) << "a level fails only by running out of time";
            EXPECT_EQ(line["offers"], nlohmann::ordered_json::array({"TimeIsUp"}));
        }
    }
    // The countdown is set so that greedy finishes most levels, some narrowly.
    EXPECT_GE(completed, 15);
    EXPECT_LE(leastTimeLeft, 3);
}

TEST_F(BotRunnerTest, AKeptStoreCarriesTheProgressToTheNextRun) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("tt-bot-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
