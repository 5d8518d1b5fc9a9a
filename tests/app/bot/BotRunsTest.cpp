/*
 * Runs the whole program with bot commands that it must refuse, and checks what the user is left
 * with. Each case prepares a folder holding the obstacles, puts its path in place of the
 * placeholder in both the words and the expected message, and calls RunProgram with both output
 * streams captured. The exit code, the error text, the empty stdout and the untouched folders are
 * checked afterwards.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

struct RefusedRun {
    const char* name;
    std::vector<std::string> words;  // after "bot --levels 1"; FOLDER stands for the test's folder
    const char* message;             // the first line of stderr
};

// A folder of the case's own under the temp folder (the cases run in parallel) with a regular file,
// an earlier run's file and a bad bot.json.
std::filesystem::path RunsFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("tt-bot-runs-refused-" + name);
    // Clears what a run that stopped before its own cleanup may have left; a leftover "new" folder
    // would fail the check for it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "earlier");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "file") << "not a folder";
    std::ofstream(dir / "earlier" / "aggregate.json") << "{}";
    // Each stream here is a temporary, closed at its semicolon, so the files are complete before
    // the program reads them.
    std::ofstream(dir / "data" / "bot.json") << R"({"casual": {"worseTapRate": 2}})";
    return dir;
}

void PrintTo(const RefusedRun& run, std::ostream* out) {
    *out << run.name;
}

class BotRunsRefusesTest : public ::testing::TestWithParam<RefusedRun> {};

TEST_P(BotRunsRefusesTest, WithExitCode2TheUsageAndNothingWritten) {
    const auto dir = RunsFolder(GetParam().name);
    std::vector<std::string> words = {"bot", "--levels", "1"};
    for (const std::string& word : GetParam().words) {
        const size_t at = word.find("FOLDER");
        // Replaces the placeholder's six letters where they stand: FOLDER/file/runs has at = 0 and
        // becomes the folder's path followed by /file/runs.
        words.push_back(at == std::string::npos ? word
                                                : word.substr(0, at) + dir.string() + word.substr(at + 6));
    }
    const std::vector<std::string_view> views(words.begin(), words.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunProgram(views);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2);
    std::string message = GetParam().message;
    if (const size_t at = message.find("FOLDER"); at != std::string::npos) {
        message.replace(at, 6, dir.string());
    }
    EXPECT_EQ(err.substr(0, err.find('\n')), message);
    EXPECT_NE(err.find("Usage: tidytrio bot [OPTIONS]"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir / "earlier"), {}),
              std::vector<std::filesystem::path>{dir / "earlier" / "aggregate.json"})
        << "an earlier run stays as it was";
    // Only the case with --out FOLDER/new could make this folder; there it shows that bot.json is
    // checked before the output folder is made.
    EXPECT_FALSE(std::filesystem::exists(dir / "new")) << "a refused run makes no folder";
    std::filesystem::remove_all(dir);
}

// The names serve as test names and as folder names, so they must differ and keep to letters and
// digits. The bad file with seeds names no policy, yet its casual figures are still checked.
INSTANTIATE_TEST_SUITE_P(
    Runs, BotRunsRefusesTest,
    ::testing::Values(
        RefusedRun{"AFolderUnderAFile",
                   {"--seeds", "1..2", "--out", "FOLDER/file/runs"},
                   "tidytrio: --out FOLDER/file/runs cannot be made: Not a directory"},
        RefusedRun{
            "AnEarlierRun",
            {"--seeds", "1..2", "--out", "FOLDER/earlier"},
            "tidytrio: --out FOLDER/earlier holds files already: name a new or empty folder, so that no "
            "run is overwritten"},
        RefusedRun{"ABadBotFileWithSeeds",
                   {"--seeds", "1..2", "--data", "FOLDER/data", "--out", "FOLDER/new"},
                   "tidytrio: bad game data: bot.json: casual.worseTapRate must be between 0 and 1"},
        RefusedRun{"ABadBotFileAlone",
                   {"--policy", "casual", "--data", "FOLDER/data"},
                   "tidytrio: bad game data: bot.json: casual.worseTapRate must be between 0 and 1"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app::testing
