/*
 * Plays whole bot runs on the small test levels and checks the reports BotRunner hands to its
 * callback, one per level. Runs are compared as JSON text for repeatability and layout, and as
 * LevelReport values for progress kept between runs. The options start from a memory store, so
 * runs share no progress unless a test names a store folder.
 */
#include "app/bot/BotRunner.h"

#include "app/bot/BotTestData.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
    const auto lines = Lines(Options(1, BotPolicyKind::Greedy));
    ASSERT_EQ(lines.size(), 1u);
    // ordered_json keeps the keys in the order of the text; the plain json type would sort them
    // and hide a changed order.
    const auto line = nlohmann::ordered_json::parse(lines[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"levelId", "levelLoopId", "outcome", "items", "taps", "matches",
                                              "seconds", "offers", "completeLevelsCount"}));
    EXPECT_EQ(line["outcome"], "LevelComplete");
    EXPECT_TRUE(line["offers"].is_array());
    // Milliseconds at most, so the text of equal runs is equal.
    const double seconds = line["seconds"].get<double>();
    // For example, 12.345 s gives 12345 and passes; 12.3456 s gives 12345.6, which is 0.4 away
    // from a whole number, and fails.
    EXPECT_NEAR(seconds * 1000.0, std::round(seconds * 1000.0), 1e-6);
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
