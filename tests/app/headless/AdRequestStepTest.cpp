/*
 * Ad requests are played from a headless script and judged by the JSON dump written when the
 * script ends. The first test sends two requests through the whole driver and reads the resulting
 * counters and adapter states from the ads hub. The second stays in the parser, where a wrong or
 * missing word must be refused before anything runs.
 */
#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessDriver.h"
#include "app/headless/HeadlessRunTest.h"
#include "app/headless/ScenarioScript.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

using AdRequestStepTest = HeadlessRunTest;

TEST_F(AdRequestStepTest, ARequestGoesThroughTheGateAndTheDumpShowsTheAdsHub) {
    // The dump is taken after the last step, so the twelve-second wait gives the rewarded ad the
    // frames it needs to finish and pay.
    const nlohmann::json dump =
        Run("{\"do\": \"adRequest\", \"type\": \"Interstitial\", \"placement\": \"LevelComplete\"}\n"
            "{\"do\": \"adRequest\", \"type\": \"Rewarded\", \"placement\": \"AdditionalPlace\"}\n"
            "{\"do\": \"waitReal\", \"seconds\": 12}\n");
    const nlohmann::json& ads = dump.at("hubs").at("ads");
    // The level-complete interstitial waits for the third level; the extra place is paid once the
    // simulated player has watched the rewarded house ad to its end.
    EXPECT_EQ(ads.at("lastAdType"), "Rewarded");
    EXPECT_EQ(ads.at("lastAdPlacement"), "AdditionalPlace");
    // Two requests but a count of one: the refused interstitial leaves no trace in the counters or
    // in the last type and placement.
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
