#include "app/Program.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// The window program checks every icon the UI names before it opens its window: a broken one stops
// the start with exit code 2 and a line naming the file (no window, no crash).
TEST(WindowIconsTest, ABrokenIconStopsTheWindowsStartNamingTheFile) {
    const fs::path folder =
        fs::temp_directory_path() / ("tidytrio-window-icons-" + std::to_string(::getpid()));
    fs::create_directories(folder / "data" / "icons");
    std::ofstream(folder / "data" / "icons" / "coin.svg") << "a coin, once";
    const std::string data = (folder / "data").string();
    const std::string store = (folder / "store").string();
    const std::vector<std::string_view> words = {"--data", data, "--store", store};
    ::testing::internal::CaptureStderr();
    const int code = RunProgram(words);
    const std::string err = ::testing::internal::GetCapturedStderr();
    fs::remove_all(folder);
    EXPECT_EQ(code, 2);
    // The error is a line of its own (log lines of the start may stand before it).
    const std::string line = "tidytrio: bad game data: icons/coin.svg: is no SVG picture";
    const size_t at = err.find(line);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_TRUE(at == 0 || err[at - 1] == '\n') << err;
}

}  // namespace
}  // namespace app::testing
