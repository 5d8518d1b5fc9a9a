#include "app/bot/LevelAggregate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

const std::filesystem::path kCases = std::filesystem::path(TT_SOURCE_DIR) / "tests/app/bot/aggregates";

// A case's seed files in the order of their seeds (seed-2 before seed-10).
std::vector<std::filesystem::path> SeedFiles(const std::filesystem::path& folder) {
    std::vector<std::pair<unsigned long, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("seed-", 0) == 0 && entry.path().extension() == ".jsonl") {
            files.emplace_back(std::stoul(name.substr(5)), entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::filesystem::path> paths;
    for (const auto& [seed, path] : files) {
        paths.push_back(path);
    }
    return paths;
}

nlohmann::ordered_json AggregateOf(const std::filesystem::path& folder) {
    LevelAggregate aggregate;
    for (const auto& file : SeedFiles(folder)) {
        aggregate.AddSeed(LevelAggregate::ReadLines(file), file.string());
    }
    return aggregate.Levels();
}

// Each case is a folder of checked-in level lines and the figures they must give, worked out by
// hand: one level cleared at the first try and after running out of time; two levels with a full
// tray, a level quit, offers paid and watched, lives waited for and a level that never started; a
// level no seed clears; lines of an older program without some fields; the cycled levels coming
// round again; many real levels.
class LevelAggregateCaseTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelAggregateCaseTest, TheLinesGiveTheCheckedInFigures) {
    const auto folder = kCases / GetParam();
    std::ifstream expectedFile(folder / "expected.json");
    ASSERT_TRUE(expectedFile) << folder;
    const auto expected = nlohmann::ordered_json::parse(expectedFile);
    const auto actual = AggregateOf(folder);
    EXPECT_EQ(actual.dump(2), expected.dump(2));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelAggregateCaseTest,
                         ::testing::Values("one-level", "two-levels", "never-cleared", "absent-fields",
                                           "cycled-levels", "many-levels"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(LevelAggregateTest, TheFiguresDoNotDependOnTheOrderTheSeedsFinishedIn) {
    // Seeds are added in seed order by whoever reads them; what is added is only the lines.
    const auto folder = kCases / "two-levels";
    const auto files = SeedFiles(folder);
    LevelAggregate forward;
    LevelAggregate again;
    for (const auto& file : files) {
        forward.AddSeed(LevelAggregate::ReadLines(file), file.string());
        again.AddSeed(LevelAggregate::ReadLines(file), file.string());
    }
    EXPECT_EQ(forward.Levels().dump(), again.Levels().dump());
    EXPECT_EQ(forward.Levels().dump(), AggregateOf(folder).dump());
}

struct BadLine {
    const char* name;
    const char* text;     // the second line of the file
    const char* message;  // the whole message
};

class LevelAggregateRefusesTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(LevelAggregateRefusesTest, ALineItCannotReadNamingFileAndLine) {
    // Each case runs in a process of its own, side by side: each writes its own file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tt-aggregate-bad-line-" + std::string(GetParam().name) + ".jsonl");
    std::ofstream(file) << R"({"levelId":1,"outcome":"LevelComplete","taps":3})" << '\n'
                        << GetParam().text << '\n';
    try {
        LevelAggregate aggregate;
        aggregate.AddSeed(LevelAggregate::ReadLines(file), file.string());
        ADD_FAILURE() << "the line was taken";
    } catch (const LevelLineError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + " line 2: " + GetParam().message);
    }
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LevelAggregateRefusesTest,
    ::testing::Values(
        BadLine{"CutOff", R"({"levelId":2,"outc)", "is not JSON"},
        BadLine{"NoObject", "[1, 2]", "is not a JSON object"},
        BadLine{"NoLevel", R"({"outcome":"LevelComplete"})", "levelId must be a whole number"},
        BadLine{"NoOutcome", R"({"levelId":2})", "outcome must be text"},
        BadLine{"TapsAsText", R"({"levelId":2,"outcome":"LevelComplete","taps":"many"})",
                "taps must be a number"},
        BadLine{"OffersNoList", R"({"levelId":2,"outcome":"LevelComplete","offers":"TimeIsUp"})",
                "offers must be a list"},
        BadLine{"TakenNoChoice",
                R"({"levelId":2,"outcome":"LevelComplete","offersTaken":[{"offer":"TimeIsUp"}]})",
                "offersTaken must hold objects with offer and choice"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app::testing
