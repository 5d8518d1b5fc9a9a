/*
 * Option words for the headless mode are parsed into a HeadlessOptions, and the result is checked
 * through the outcome, the filled fields and the text of the mistake. The parser is built around
 * the options object and fills it during Parse, so the fields are read after that call.
 */
#include "app/headless/HeadlessCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::testing {
namespace {

TEST(HeadlessCommandLineTest, TheModesWordStandsAnywhereAndEveryOptionIsTaken) {
    HeadlessOptions options;
    HeadlessCommandLine line(options);
    ASSERT_EQ(line.Parse({"--seed", "3", "--headless", "--store", "/tmp/s", "--script", "steps.txt", "--dump",
                          "out.json", "--seconds", "0.5"}),
              CommandLine::Outcome::Run)
        << line.Line().Mistake();
    EXPECT_EQ(options.environment.seed, 3u);
    EXPECT_EQ(options.environment.storeDir, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(options.scriptFile, "steps.txt");
    EXPECT_EQ(options.dumpFile, "out.json");
    EXPECT_DOUBLE_EQ(options.secondsWithoutScript, 0.5);

    // With no option but the mode's word, the fields show their defaults, and the optional ones
    // stay empty so that later code can tell unset from chosen.
    HeadlessOptions plain;
    HeadlessCommandLine plainLine(plain);
    ASSERT_EQ(plainLine.Parse({"--headless"}), CommandLine::Outcome::Run) << plainLine.Line().Mistake();
    EXPECT_DOUBLE_EQ(plain.secondsWithoutScript, 5.0);
    EXPECT_FALSE(plain.scriptFile.has_value());
    EXPECT_FALSE(plain.environment.ads.has_value()) << "the driver's ads are deterministic unless asked";

    HeadlessOptions live;
    HeadlessCommandLine liveLine(live);
    ASSERT_EQ(liveLine.Parse({"--headless", "--ads", "live"}), CommandLine::Outcome::Run);
    EXPECT_EQ(live.environment.ads, engine::LocalAdService::Mode::Live);
}

TEST(HeadlessCommandLineTest, RefusesWhatTheDriverCannotFollow) {
    // The words "-2" and "nan" both read as floating-point numbers, so refusing them takes a check
    // of the value beyond the number's form. The --size option belongs to the window's command
    // line and is unknown here.
    const struct {
        std::vector<std::string_view> words;
        const char* mistake;
    } cases[] = {
        {{"--headless", "--seconds", "-2"}, "--seconds needs a number of seconds (got \"-2\")"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number of seconds (got \"nan\")"},
        {{"--headless", "--script", ""}, "--script needs a file name (got \"\")"},
        {{"--headless", "--size", "540x960"}, "unknown option \"--size\""},
        {{"--headless", "--ads", "sometimes"}, "--ads needs live or deterministic (got \"sometimes\")"},
    };
    for (const auto& c : cases) {
        // Fresh options and a fresh parser keep one case's mistake from showing in the next.
        HeadlessOptions options;
        HeadlessCommandLine line(options);
        EXPECT_EQ(line.Parse(c.words), CommandLine::Outcome::Mistake) << c.mistake;
        EXPECT_EQ(line.Line().Mistake(), c.mistake);
    }
}

}  // namespace
}  // namespace app::testing
