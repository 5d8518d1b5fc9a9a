/*
 * The window's command line is parsed into a WindowOptions and checked for values, defaults and
 * the wording of mistakes. The tests share a helper that runs one parse and hands back the outcome
 * together with the mistake. Accepted words are judged by the filled fields, refused ones by the
 * exact message, which repeats the word as it was given.
 */
#include "app/window/WindowCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app::testing {
namespace {

// The parser lives only inside this call, so its mistake is copied out before it goes; the options
// belong to the caller and keep what was parsed.
CommandLine::Outcome ParseWindowWords(std::vector<std::string_view> words, WindowOptions& options,
                                      std::string& mistake) {
    WindowCommandLine line(options);
    const CommandLine::Outcome outcome = line.Parse(words);
    mistake = line.Line().Mistake();
    return outcome;
}

TEST(WindowCommandLineTest, EveryOptionIsTakenAndALaterWordWins) {
    // Kept in a named string because the words are string views and do not own their text.
    const std::string data = std::filesystem::temp_directory_path().string();
    WindowOptions options;
    std::string mistake;
    // The words --console, --report and --passes take no value, so the word after each must be
    // read as the next option. The options --seed and --quality come twice with different values
    // to show which one stays.
    ASSERT_EQ(ParseWindowWords({"--seed",     "7",
                                "--data",     data,
                                "--store",    "/tmp/s",
                                "--console",  "--size",
                                "720x1280",   "--screenshot",
                                "shot.png",   "--after",
                                "1.5",        "--state-file",
                                "state.json", "--frames",
                                "30",         "--report",
                                "--warmup",   "0",
                                "--seed",     "9",
                                "--ads",      "deterministic",
                                "--passes",   "--quality",
                                "high",       "--quality",
                                "low"},
                               options, mistake),
              CommandLine::Outcome::Run)
        << mistake;
    EXPECT_EQ(options.environment.seed, 9u);
    EXPECT_EQ(options.environment.dataDir, std::filesystem::path(data));
    EXPECT_EQ(options.environment.storeDir, std::filesystem::path("/tmp/s"));
    EXPECT_TRUE(options.console);
    // The single word "720x1280" fills both fields, width first.
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.screenshotFile, std::filesystem::path("shot.png"));
    EXPECT_EQ(options.screenshotAfterSeconds, 1.5);
    EXPECT_EQ(options.stateFile, std::filesystem::path("state.json"));
    EXPECT_EQ(options.frames, 30);
    EXPECT_TRUE(options.report);
    // Zero is a valid warm-up, whereas --frames refuses it.
    EXPECT_EQ(options.warmupSeconds, 0.0);
    EXPECT_EQ(options.environment.ads, engine::LocalAdService::Mode::Deterministic);
    EXPECT_TRUE(options.passes);
    EXPECT_EQ(options.quality, platform::gl::RenderQuality::Low);

    WindowOptions plain;
    ASSERT_EQ(ParseWindowWords({}, plain, mistake), CommandLine::Outcome::Run) << mistake;
    EXPECT_FALSE(plain.environment.seed.has_value());
    EXPECT_EQ(plain.width, 540);
    EXPECT_EQ(plain.height, 960);
    EXPECT_FALSE(plain.console);
    // Zero stands for a frame count that was not given; as --frames starts at 1, it cannot be
    // typed by hand.
    EXPECT_EQ(plain.frames, 0);
    EXPECT_FALSE(plain.environment.ads.has_value()) << "the window then runs its ads live";
    EXPECT_FALSE(plain.quality.has_value()) << "unset: the remembered one or the renderer's default";
}

TEST(WindowCommandLineTest, RefusesValuesTheWindowCannotUse) {
    // The word "10x10" has the right form and is still refused, so the size itself is checked too.
    // "Live" shows that case matters, and "inf" that a number of seconds must be finite.
    const struct {
        std::vector<std::string_view> words;
        const char* mistake;
    } cases[] = {
        {{"--size", "10x10"}, "--size needs a size like 540x960 (got \"10x10\")"},
        {{"--size", "540"}, "--size needs a size like 540x960 (got \"540\")"},
        {{"--frames", "0"}, "--frames needs a whole number, at least 1 (got \"0\")"},
        {{"--after", "-1"}, "--after needs a number of seconds (got \"-1\")"},
        {{"--warmup", "inf"}, "--warmup needs a number of seconds (got \"inf\")"},
        {{"--ads", "Live"}, "--ads needs live or deterministic (got \"Live\")"},
        {{"--quality", "medium"}, "--quality needs low or high (got \"medium\")"},
    };
    for (const auto& c : cases) {
        WindowOptions options;
        std::string mistake;
        EXPECT_EQ(ParseWindowWords(c.words, options, mistake), CommandLine::Outcome::Mistake) << c.mistake;
        EXPECT_EQ(mistake, c.mistake);
    }
}

}  // namespace
}  // namespace app::testing
