#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessDriver.h"
#include "app/headless/ScenarioScript.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

class AdRequestStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        folder = std::filesystem::temp_directory_path() /
                 ("tt-adrequest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        engine::Log::SetConsoleEnabled(true);
    }

    nlohmann::json Run(const std::string& script) {
        const auto scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        HeadlessOptions options;
        options.environment = SmallLevels();
        options.scriptFile = scriptFile.string();
        options.dumpFile = (folder / "dump.json").string();
        EXPECT_EQ(RunHeadless(options), 0);
        std::ifstream in(*options.dumpFile);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path folder;
};

TEST_F(AdRequestStepTest, ARequestGoesThroughTheGateAndTheDumpShowsTheAdsHub) {
    const nlohmann::json dump =
        Run("{\"do\": \"adRequest\", \"type\": \"Interstitial\", \"placement\": \"LevelComplete\"}\n"
            "{\"do\": \"adRequest\", \"type\": \"Rewarded\", \"placement\": \"AdditionalPlace\"}\n"
            "{\"do\": \"waitReal\", \"seconds\": 12}\n");
    const nlohmann::json& ads = dump.at("hubs").at("ads");
    // The level-complete interstitial waits for the third level; the extra place is paid once the
    // simulated player has watched the rewarded house ad to its end.
    EXPECT_EQ(ads.at("lastAdType"), "Rewarded");
    EXPECT_EQ(ads.at("lastAdPlacement"), "AdditionalPlace");
    EXPECT_EQ(ads.at("rewardedWatchedTimes"), 1);
    EXPECT_EQ(ads.at("adWatchedTimes"), 1);
    EXPECT_EQ(ads.at("_paused"), false);
    EXPECT_NE(ads.at("lastAdTicks"), 0);
    EXPECT_EQ(ads.at("AdLoaded").at("Rewarded"), true);
    EXPECT_EQ(ads.at("rewardedAdapter").at("retryCount"), 0);
    EXPECT_TRUE(ads.at("rewardedAdapter").at("retryDueRealTime").is_null());
    EXPECT_EQ(ads.at("rewardedAdapter").at("_giveReward"), false);
    EXPECT_EQ(ads.at("interstitialAdapter").at("shownAd"), "None");
    EXPECT_EQ(ads.at("settings").at("rewardGraceSeconds"), 2.0);
}

TEST(AdRequestStepParseTest, AnUnknownTypeOrPlacementIsAScriptErrorNamingTheLine) {
    for (const char* line : {R"({"do":"adRequest","type":"Popup","placement":"Hints"})",
                             R"({"do":"adRequest","type":"Rewarded","placement":"Nowhere"})",
                             R"({"do":"adRequest","type":"Rewarded"})"}) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::Parse(std::string("\n") + line, "s.txt", error)) << line;
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    }
    std::string error;
    auto script =
        ScenarioScript::Parse(R"({"do":"adRequest","type":"Rewarded","placement":"Hints"})", "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps[0].adType, 1);
    EXPECT_EQ(script->steps[0].adPlacement, 1);
}

}  // namespace
}  // namespace app::testing
