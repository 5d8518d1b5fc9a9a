/*
 * Checks that the casual policy's settings load from bot.json and that bad values are refused. The
 * shipped file is compared with the defaults in code; the refusal cases write a bot.json of their
 * own into a temp folder laid over the built-in data and read the file and field out of the error.
 * A last test runs the whole program on such a folder and checks its exit code and output.
 */
#include "app/Program.h"
#include "app/bot/CasualSettings.h"

#include "app/bot/BotTestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

// A folder under the temp folder holding one bot.json of the test's.
std::filesystem::path BotFileFolder(const std::string& name, const std::string& text) {
    // The name keeps the folders of different cases apart, and clearing the folder first removes
    // what an interrupted run left behind.
    const auto dir = std::filesystem::temp_directory_path() / ("tt_casual_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the folder is returned.
    std::ofstream(dir / "bot.json") << text;
    return dir;
}

// Ties the shipped file to the defaults in code: a value changed in one place has to be changed in
// the other as well.
TEST(CasualSettingsTest, TheShippedFileReadsAsTheDocumentedDefaults) {
    const auto read = CasualSettings::Load(engine::DataFiles(BuiltInDataDir()));
    const CasualSettings defaults;
    EXPECT_DOUBLE_EQ(read.reactionSeconds, defaults.reactionSeconds);
    EXPECT_DOUBLE_EQ(read.motorSeconds, defaults.motorSeconds);
    EXPECT_DOUBLE_EQ(read.choiceSecondsPerBit, defaults.choiceSecondsPerBit);
    EXPECT_DOUBLE_EQ(read.searchSecondsPerItem, defaults.searchSecondsPerItem);
    EXPECT_DOUBLE_EQ(read.spread, defaults.spread);
    EXPECT_DOUBLE_EQ(read.worseTapRate, defaults.worseTapRate);
    EXPECT_EQ(read.adsPerLevel, defaults.adsPerLevel);
    EXPECT_DOUBLE_EQ(read.coinsShareForPrice, defaults.coinsShareForPrice);
    // More items in view take longer to search and choose among.
    EXPECT_LT(read.MeanSecondsBeforeTap(1), read.MeanSecondsBeforeTap(10));
    EXPECT_LT(read.MeanSecondsBeforeTap(10), read.MeanSecondsBeforeTap(40));
}

struct BadFieldCase {
    const char* name;
    const char* text;   // the whole bot.json
    // A dotted path from the top of the file; when the record itself is absent or of the wrong
    // type, the path is just its name.
    const char* field;  // the field the error names
};

void PrintTo(const BadFieldCase& c, std::ostream* out) {
    *out << c.name;
}

class CasualSettingsRefusesTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(CasualSettingsRefusesTest, ABadFieldIsNamedWithItsFile) {
    const BadFieldCase& c = GetParam();
    const auto dir = BotFileFolder(c.name, c.text);
    try {
        CasualSettings::Load(engine::DataFiles(BuiltInDataDir(), dir));
        // ADD_FAILURE lets the test run on to the cleanup below, where FAIL would return at once
        // and leave the folder behind.
        ADD_FAILURE() << "bot.json was taken";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "bot.json");
        EXPECT_EQ(e.Field(), c.field) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// The cases cover an absent record, wrong types, values out of range, a count that is not whole
// and an unknown name. The unknown name must be an error: if it were skipped, a typing slip would
// quietly leave the default in force.
INSTANTIATE_TEST_SUITE_P(
    Fields, CasualSettingsRefusesTest,
    ::testing::Values(
        BadFieldCase{"NoCasualRecord", R"({})", "casual"},
        BadFieldCase{"NotARecord", R"({"casual": 3})", "casual"},
        BadFieldCase{"ATextForSeconds", R"({"casual": {"reactionSeconds": "fast"}})",
                     "casual.reactionSeconds"},
        BadFieldCase{"NegativeSeconds", R"({"casual": {"motorSeconds": -0.1}})", "casual.motorSeconds"},
        BadFieldCase{"ARateOverOne", R"({"casual": {"worseTapRate": 1.5}})", "casual.worseTapRate"},
        BadFieldCase{"AShareBelowZero", R"({"casual": {"coinsShareForPrice": -1}})",
                     "casual.coinsShareForPrice"},
        BadFieldCase{"AFractionOfAnAd", R"({"casual": {"adsPerLevel": 0.5}})", "casual.adsPerLevel"},
        BadFieldCase{"NegativeAds", R"({"casual": {"adsPerLevel": -1}})", "casual.adsPerLevel"},
        BadFieldCase{"AMistypedName", R"({"casual": {"reactionSecond": 0.3}})", "casual.reactionSecond"}));

TEST(CasualSettingsTest, TheBotStopsOnABadFileWithExitCode2NamingFileAndField) {
    const auto dir = BotFileFolder("program", R"({"casual": {"spread": -2}})");
    // The words are string views, so the path needs a named string that outlives the call to
    // RunProgram.
    const std::string data = dir.string();
    const std::vector<std::string_view> words = {"bot",    "--levels", "1", "--policy",
                                                 "casual", "--data",   data};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunProgram(words);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("bot.json: casual.spread"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << out;  // no level was played
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
