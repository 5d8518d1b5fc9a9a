/*
 * Checks how the words of a bot command turn into BotOptions, without playing a level. A test
 * makes its own BotOptions, builds a BotCommandLine on it and calls Parse; the outcome says Run or
 * Mistake, the values are then read from the options and the mistake's text from Line(). Accepted
 * lines are checked together with the defaults of what they leave out, and refused ones go through
 * a table pairing words with a piece of the message. Each parse gets fresh options, so a value set
 * by one line cannot pass for another's default.
 */
#include "app/bot/BotCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

// The views point into the caller's strings, so those must live until Parse returns. A list
// written inside the call does, as it lasts to the end of that full expression. It is gone by the
// next statement, so an option read later needs text of its own.
std::vector<std::string_view> Words(const std::vector<std::string>& words) {
    return std::vector<std::string_view>(words.begin(), words.end());
}

TEST(BotCommandLineTest, AFullCommandIsTakenAndAStoreIsKeptOnlyWhenGiven) {
    // A real folder, because --data naming a missing one is a mistake, as the /no/such/folder case
    // below shows.
    const std::string data = std::filesystem::temp_directory_path().string();
    const std::vector<std::string> words = {
        "--levels", "20",    "--seed",     "42",      "--policy", "random",         "--data",
        data,       "--out", "lines.json", "--store", "/tmp/s",   "--tap-interval", "0.5"};
    BotOptions options;
    BotCommandLine line(options);
    ASSERT_EQ(line.Parse(Words(words)), CommandLine::Outcome::Run) << line.Line().Mistake();
    EXPECT_EQ(options.levels, 20);
    EXPECT_EQ(options.Seed(), 42u);
    EXPECT_EQ(options.policy, BotPolicyKind::Random);
    EXPECT_EQ(options.environment.dataDir, std::filesystem::path(data));
    EXPECT_EQ(options.outFile, "lines.json");
    EXPECT_EQ(options.environment.storeDir, std::filesystem::path("/tmp/s"));
    // Giving --store also turns off the store in memory, which the plain line below gets by
    // default.
    EXPECT_FALSE(options.environment.memoryStore);
    EXPECT_DOUBLE_EQ(options.settings.tapIntervalSeconds, 0.5);

    BotOptions plain;
    BotCommandLine plainLine(plain);
    ASSERT_EQ(plainLine.Parse(Words({"--levels", "3"})), CommandLine::Outcome::Run)
        << plainLine.Line().Mistake();
    EXPECT_TRUE(plain.environment.memoryStore) << "a bot run never touches the player's progress by default";
    EXPECT_EQ(plain.policy, BotPolicyKind::Greedy);
    EXPECT_EQ(plain.environment.seed, BotOptions::kDefaultSeed) << "runs repeat without a seed too";
    EXPECT_FALSE(plain.outFile.has_value());
    EXPECT_DOUBLE_EQ(plain.settings.tapIntervalSeconds, 0.4);
}

struct BadWords {
    std::vector<std::string> words;
    const char* named;  // the message must name this
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BadWords. A
// failing case then shows as a command, such as bot --levels 0; the case without words shows as
// bot alone.
void PrintTo(const BadWords& bad, std::ostream* out) {
    *out << "bot";
    for (const auto& word : bad.words) {
        *out << ' ' << word;
    }
}

class BotCommandLineRefusesTest : public ::testing::TestWithParam<BadWords> {};

TEST_P(BotCommandLineRefusesTest, WithAMessageNamingTheFault) {
    BotOptions options;
    BotCommandLine line(options);
    EXPECT_EQ(line.Parse(Words(GetParam().words)), CommandLine::Outcome::Mistake);
    EXPECT_NE(line.Line().Mistake().find(GetParam().named), std::string::npos) << line.Line().Mistake();
}

// A line with two faults could be refused for the wrong one. So the cases past those about
// --levels itself give a good --levels 2, and those with --seeds add --out d, which a range
// requires; the one without it tests just that. Some fragments are the bad value itself, with its
// quotes for "5" and "1..x", so the message has to repeat what was typed.
INSTANTIATE_TEST_SUITE_P(
    Words, BotCommandLineRefusesTest,
    ::testing::Values(BadWords{{}, "--levels"}, BadWords{{"--seed", "3"}, "--levels"},
                      BadWords{{"--levels", "0"}, "--levels"}, BadWords{{"--levels", "-2"}, "--levels"},
                      BadWords{{"--levels", "3x"}, "3x"}, BadWords{{"--levels"}, "needs a value"},
                      BadWords{{"--levels", "2", "--seed", "abc"}, "--seed"},
                      BadWords{{"--levels", "2", "--policy", "smart"}, "smart"},
                      BadWords{{"--levels", "2", "--ads", "often"}, "--ads needs live or deterministic"},
                      BadWords{{"--levels", "2", "--data", "/no/such/folder"}, "/no/such/folder"},
                      BadWords{{"--levels", "2", "--tap-interval", "0"}, "--tap-interval"},
                      BadWords{{"--levels", "2", "--fast"}, "--fast"},
                      BadWords{{"--levels", "2", "--out"}, "--out"},
                      BadWords{{"--levels", "2", "--seeds", "5..2", "--out", "d"}, "--seeds needs a range"},
                      BadWords{{"--levels", "2", "--seeds", "5", "--out", "d"}, "\"5\""},
                      BadWords{{"--levels", "2", "--seeds", "1..x", "--out", "d"}, "\"1..x\""},
                      BadWords{{"--levels", "2", "--seeds", "1..2", "--jobs", "0", "--out", "d"}, "--jobs"},
                      BadWords{{"--levels", "2", "--seeds", "1..2", "--seed", "3", "--out", "d"},
                               "--seed cannot go with --seeds"},
                      BadWords{{"--levels", "2", "--seeds", "1..2", "--store", "s", "--out", "d"},
                               "--store cannot go with --seeds"},
                      BadWords{{"--levels", "2", "--seeds", "1..2", "--soak", "k", "--out", "d"},
                               "--soak cannot go with --seeds"},
                      BadWords{{"--levels", "2", "--seeds", "1..2"}, "--seeds needs --out DIR"},
                      BadWords{{"--levels", "2", "--jobs", "2"}, "--jobs needs --seeds"},
                      BadWords{{"--levels", "2", "--worker-timeout", "5"}, "--worker-timeout needs --seeds"},
                      BadWords{{"--levels", "2", "--seeds", "1..2", "--worker-timeout", "0", "--out", "d"},
                               "--worker-timeout"}));

TEST(BotCommandLineTest, ManyRunsTakeTheirRangeJobsAndFolder) {
    BotOptions options;
    BotCommandLine line(options);
    ASSERT_EQ(line.Parse(Words({"--levels", "20", "--seeds", "3..52", "--jobs", "4", "--out", "runs",
                                "--worker-timeout", "60"})),
              CommandLine::Outcome::Run)
        << line.Line().Mistake();
    ASSERT_TRUE(options.seeds.has_value());
    EXPECT_EQ(options.seeds->first, 3u);
    EXPECT_EQ(options.seeds->last, 52u);
    // Both ends belong to the range: 52 - 3 + 1 = 50 seeds. By the same count 7..7 below is one
    // seed, while 5..2 is refused above.
    EXPECT_EQ(options.seeds->Count(), 50u);
    EXPECT_EQ(options.jobs, 4);
    EXPECT_EQ(options.outFile, "runs");
    EXPECT_DOUBLE_EQ(options.workerTimeoutSeconds, 60.0);
    EXPECT_FALSE(options.environment.seed.has_value()) << "the range names the seeds";

    BotOptions plain;
    BotCommandLine plainLine(plain);
    ASSERT_EQ(plainLine.Parse(Words({"--levels", "2", "--seeds", "7..7", "--out", "runs"})),
              CommandLine::Outcome::Run)
        << plainLine.Line().Mistake();
    EXPECT_EQ(plain.seeds->Count(), 1u);
    EXPECT_FALSE(plain.jobs.has_value()) << "the cores, found when the run starts";
    EXPECT_DOUBLE_EQ(plain.workerTimeoutSeconds, 300.0);
}

}  // namespace
}  // namespace app::testing
