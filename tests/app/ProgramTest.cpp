/*
 * Checks that the window, headless and bot modes answer the command line alike: a mistake exits
 * with 2 and explains itself on stderr, a request for help exits with 0 and prints to stdout. One
 * table lists the modes with the words that start each; the tests append further words, run the
 * whole program with both streams captured, and compare exit code and text. The mistakes form a
 * second table, so each is tried in every mode.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

struct ModeCase {
    const char* name;
    std::vector<std::string> words;  // what starts the mode with a run it could make
    const char* usage;               // the first line of its usage
    const char* ownOption;           // an option only this mode has
};

// The bot's words include --levels because that mode refuses to run without it, and that mistake
// could be reported in place of the one under test. No usage line here is part of another, so
// finding one tells which mode answered.
const ModeCase kModeCases[] = {
    {"window", {}, "Usage: tidytrio [OPTIONS]", "--size"},
    {"headless", {"--headless"}, "Usage: tidytrio --headless [OPTIONS]", "--script"},
    {"bot", {"bot", "--levels", "1"}, "Usage: tidytrio bot [OPTIONS]", "--levels"},
};

struct ProgramAnswer {
    int code = -1;
    std::string out;
    std::string err;
};

ProgramAnswer RunMode(const ModeCase& mode, const std::vector<std::string>& more) {
    std::vector<std::string> words = mode.words;
    words.insert(words.end(), more.begin(), more.end());
    // The views point into the local words, which must stay alive and unchanged until RunProgram
    // returns.
    const std::vector<std::string_view> views(words.begin(), words.end());
    ProgramAnswer outcome;
    CaptureStdout();
    CaptureStderr();
    outcome.code = RunProgram(views);
    outcome.err = GetCapturedStderr();
    outcome.out = GetCapturedStdout();
    return outcome;
}

struct MistakeCase {
    std::vector<std::string> words;  // after the mode's own words
    const char* message;             // the whole first line of stderr
};

// googletest calls this to show the parameter; the brackets make an empty word visible, as in
// [--store][].
void PrintTo(const MistakeCase& mistake, std::ostream* out) {
    for (const auto& word : mistake.words) {
        *out << '[' << word << ']';
    }
}

class ProgramRefusesTest : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(ProgramRefusesTest, TheSameMistakeAlikeInEveryModeWithExitCode2AndTheModesUsage) {
    for (const ModeCase& mode : kModeCases) {
        SCOPED_TRACE(mode.name);
        const ProgramAnswer outcome = RunMode(mode, GetParam().words);
        EXPECT_EQ(outcome.code, 2);
        // Without a newline, find gives npos and substr keeps the whole text, so the message is
        // still compared in full.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), GetParam().message);
        EXPECT_NE(outcome.err.find(mode.usage), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(mode.ownOption), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

// The -1 after --seed is taken as its value, not as an option, so the message is about the number.
// In the case with --store /tmp/s --data, only the last option lacks its value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramRefusesTest,
    ::testing::Values(MistakeCase{{"--seed", "abc"}, "tidytrio: --seed needs a whole number (got \"abc\")"},
                      MistakeCase{{"--seed", "-1"}, "tidytrio: --seed needs a whole number (got \"-1\")"},
                      MistakeCase{{"--seed=12x"}, "tidytrio: --seed needs a whole number (got \"12x\")"},
                      MistakeCase{{"--seed"}, "tidytrio: --seed needs a value"},
                      MistakeCase{{"--store", "/tmp/s", "--data"}, "tidytrio: --data needs a value"},
                      MistakeCase{{"--fast"}, "tidytrio: unknown option \"--fast\""},
                      MistakeCase{{"later"}, "tidytrio: unexpected word \"later\""},
                      MistakeCase{{"--data", "/no/such/folder"},
                                  "tidytrio: --data needs a folder of data files (got \"/no/such/folder\")"},
                      MistakeCase{{"--store", ""}, "tidytrio: --store needs a path (got \"\")"}));

TEST(ProgramTest, HelpPrintsTheModesUsageAndExits0) {
    for (const ModeCase& mode : kModeCases) {
        SCOPED_TRACE(mode.name);
        for (const char* help : {"--help", "-h"}) {
            const ProgramAnswer outcome = RunMode(mode, {help});
            EXPECT_EQ(outcome.code, 0);
            EXPECT_EQ(outcome.err, "");
            EXPECT_NE(outcome.out.find(mode.usage), std::string::npos) << outcome.out;
            for (const char* option : {mode.ownOption, "--seed", "--data", "--store"}) {
                EXPECT_NE(outcome.out.find(option), std::string::npos) << option << " in\n" << outcome.out;
            }
        }
    }
}

TEST(ProgramTest, TheWindowsHelpNamesTheOtherModes) {
    // Index 0 is the window's entry, so that one must stay first in kModeCases.
    const ProgramAnswer outcome = RunMode(kModeCases[0], {"--help"});
    EXPECT_NE(outcome.out.find("tidytrio --headless --help"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("tidytrio bot --help"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace app::testing
