/*
 * Drives the real game with scripted ad network steps and checks what the board, the state dump
 * and the error texts show for them. The fixture starts one runner and lets it settle, and the
 * scripts of a test go to that same runner, so ads, faults and board state carry over from one
 * Run() to the next. Dump() captures the state afresh at each call. Bad settings are caught when
 * the script is parsed, while a tap with no ad to receive it is caught when the script runs.
 */
#include "app/bot/BotTestData.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScenarioScript.h"
#include "app/headless/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"

#include <gtest/gtest.h>

#include <string>

namespace app::testing {
namespace {

// The driver on the real game with the house network it installs (deterministic, on its own scene).
class AdNetworkStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        runner.Start();
        runner.Settle();
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Parses and runs the lines on the shared runner. A failed ASSERT here leaves this helper but
    // not the calling test, which goes on with the state reached so far.
    void Run(const std::string& lines) {
        std::string error;
        auto script = ScenarioScript::Parse(lines, "script", error);
        ASSERT_TRUE(script) << error;
        ASSERT_TRUE(runner.Run(*script, error)) << error;
    }
    nlohmann::ordered_json Dump() {
        return StateDump::Capture(runner.Session().Scenes(), runner.Environment().runtime, runner.LogLines());
    }
    // Picks the first item that is still untouched and has a point where a tap can reach it, or
    // null when there is none. Callers dereference ReachablePoint() of the result without asking
    // again, so an item without a point must not be returned.
    game::items::ItemRefs* ReachableItem() {
        for (auto* item : runner.Session().Scene().Find<game::items::ItemsFeature>()->items) {
            if (item->state == game::items::EnumItemState::None && runner.ReachablePoint(*item)) {
                return item;
            }
        }
        return nullptr;
    }

    ScenarioRunner runner{SmallLevels()};
};

TEST_F(AdNetworkStepTest, AnAdOnScreenTakesTheTapMeantForTheBoardUntilItIsClosed) {
    // With closeAfter null nobody closes the ad, so it is still up when the test taps the board.
    // The five frames give it time to appear.
    Run(R"({"do":"adNetwork","closeAfter":null})"
        "\n"
        R"({"do":"console","line":"houseAd 0"})"
        "\n"
        R"({"do":"frames","count":5})");
    ASSERT_TRUE(Dump().at("adNetwork").at("onScreen").is_object());
    game::items::ItemRefs* item = ReachableItem();
    ASSERT_NE(item, nullptr);
    // The point is still found while the ad is up, so the tap is aimed at a real item and an
    // unchanged state means that the ad took it.
    runner.Session().TapAt(*runner.ReachablePoint(*item));
    runner.Session().StepFrames(30);
    EXPECT_EQ(item->state, game::items::EnumItemState::None) << "the tap went to the ad, not the item";

    // The shipped interstitial counts down 5 s; its close button then works.
    Run(R"({"do":"waitReal","seconds":5})"
        "\n"
        R"({"do":"adNetwork","tap":"close"})"
        "\n"
        R"({"do":"frames","count":2})");
    // Plain auto copies the section out of the dump; a reference would dangle, because the dump is
    // a temporary.
    const auto network = Dump().at("adNetwork");
    EXPECT_TRUE(network.at("onScreen").is_null());
    EXPECT_EQ(network.at("units").at(0).at("shows"), 1);
    // The same item is tapped again, so the only thing that differs from the first tap is that the
    // ad is gone.
    runner.Session().TapAt(*runner.ReachablePoint(*item));
    runner.Session().StepFrames(30);
    EXPECT_NE(item->state, game::items::EnumItemState::None) << "the board takes taps again";
}

TEST_F(AdNetworkStepTest, TheStepSetsEveryFaultAndTheDumpShowsThem) {
    // The two literals join without a newline and so form one step.
    Run(R"({"do":"adNetwork","fill":false,"failNextLoads":2,"latency":1.5,"displayFails":true,)"
        R"("rewardTiming":"after","rewardDelay":0.5,"closeAfter":3,"clickOnShow":true})");
    const auto dump = Dump();
    // The comparison is on text, so the order of the keys counts too. The dump uses its own words:
    // "after" reads back as "afterClose", and closeAfter 3 becomes the player "closesAfter" with
    // closeAfterSeconds 3.0.
    EXPECT_EQ(dump.at("adNetwork").at("faults").dump(),
              R"({"fill":false,"failNextLoads":2,"latencySeconds":1.5,"displayFails":true,)"
              R"("rewardTiming":"afterClose","rewardDelaySeconds":0.5,"player":"closesAfter",)"
              R"("closeAfterSeconds":3.0,"clickOnShow":true})");
    EXPECT_EQ(dump.at("adNetwork").at("mode"), "deterministic");
    EXPECT_TRUE(dump.contains("level")) << "the other sections stay";
    Run(R"({"do":"adNetwork","closeAfter":"end","fill":true})");
    EXPECT_EQ(Dump().at("adNetwork").at("faults").at("player"), "watchesToTheEnd");
    EXPECT_EQ(Dump().at("adNetwork").at("faults").at("fill"), true);
}

TEST_F(AdNetworkStepTest, TheSimulatedPlayerWatchesARewardedAdToItsEndByDefault) {
    Run(R"({"do":"console","line":"houseAd 1"})"
        "\n"
        R"({"do":"waitReal","seconds":9})");
    EXPECT_TRUE(Dump().at("adNetwork").at("onScreen").is_object()) << "the shipped countdown is 10 s";
    // 9 s and 1.2 s make 10.2 s, just past the 10 s countdown. No closeAfter was set, so it is the
    // default player that closes the ad.
    Run(R"({"do":"waitReal","seconds":1.2})");
    EXPECT_TRUE(Dump().at("adNetwork").at("onScreen").is_null());
}

TEST(AdNetworkStepParseTest, ABadStepNamesWhatIsWrong) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"do":"adNetwork"})", "script:1: \"adNetwork\" needs a setting to change"},
        {R"({"do":"adNetwork","fil":false})", "script:1: \"adNetwork\" has no setting \"fil\""},
        {R"({"do":"adNetwork","fill":1})", "script:1: \"fill\" must be true or false"},
        {R"({"do":"adNetwork","closeAfter":"soon"})",
         "script:1: \"closeAfter\" must be seconds, \"end\" or null (nobody closes)"},
        {R"({"do":"adNetwork","rewardTiming":"later"})",
         "script:1: \"rewardTiming\" must be \"before\" or \"after\""},
        {R"({"do":"adNetwork","failNextLoads":-1})", "script:1: \"failNextLoads\" must be from 0 to 1000000"},
        {R"({"do":"adNetwork","tap":"banner"})", "script:1: \"tap\" must be \"close\" or \"creative\""},
    };
    // Messages are compared whole, so a change of wording in the parser must be made in the table
    // as well. The prefix is the name given to Parse() and the line within the script.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::Parse(c.line, "script", error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AdNetworkStepTest, ATapWithNoAdOnScreenIsAScriptError) {
    std::string error;
    auto script = ScenarioScript::Parse(R"({"do":"adNetwork","tap":"close"})", "script", error);
    ASSERT_TRUE(script);
    EXPECT_FALSE(runner.Run(*script, error));
    EXPECT_EQ(error, "line 1: there is no ad on screen to tap");
}

// A script asks for consent from the next launch on, then answers the view by its buttons; the dump
// shows the view, the network's consent and the address the link opened (recorded, not launched).
TEST_F(AdNetworkStepTest, AScriptMakesConsentApplyAndTheDumpShowsTheAnswers) {
    Run(R"({"do":"adNetwork","consentDialogApplies":true})");
    EXPECT_FALSE(Dump().at("hubs").at("gdpr").at("viewOpen").get<bool>())
        << "asked before the network restarted";
    // The consent setting has to outlast this relaunch, as the view opens only after it.
    Run(R"({"do":"relaunch"})"
        "\n"
        R"({"do":"waitReal","seconds":4})"
        "\n"
        R"({"do":"click","path":"Canvas/GdprView/PrivacyPolicyUrlBtn"})"
        "\n"
        R"({"do":"frames","count":2})");
    auto dump = Dump();
    EXPECT_TRUE(dump.at("hubs").at("gdpr").at("viewOpen").get<bool>());
    EXPECT_FALSE(dump.at("adNetwork").at("consent").at("trackingAllowed").get<bool>());
    const std::string url = dump.at("hubs").at("gdpr").at("privacyPolicyUrl");
    // The list must hold exactly this one address, so a second opening from the single click would
    // fail here.
    EXPECT_EQ(dump.at("services").at("addressOpener").at("opened"), nlohmann::ordered_json::array({url}));
    EXPECT_EQ(dump.at("services").at("addressOpener").at("kind"), "recorded");
    Run(R"({"do":"click","path":"Canvas/GdprView/AcceptBtn"})"
        "\n"
        R"({"do":"frames","count":2})");
    dump = Dump();
    EXPECT_FALSE(dump.at("hubs").at("gdpr").at("viewOpen").get<bool>());
    EXPECT_TRUE(dump.at("adNetwork").at("consent").at("userConsent").get<bool>());
    EXPECT_TRUE(dump.at("adNetwork").at("consent").at("trackingAllowed").get<bool>());
    // One answer, one recording: opening the privacy policy before accepting must not count as an
    // answer.
    EXPECT_EQ(dump.at("adNetwork").at("consent").at("recordings"), 1);
}

}  // namespace
}  // namespace app::testing
