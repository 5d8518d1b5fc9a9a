// The dump's services section: every service that describes itself shows there, the haptics with
// their counts and latest feedbacks, beside the vibrations' hub.
#include "app/headless/HeadlessRunTest.h"

#include <string>

namespace app::testing {
namespace {

class ServicesDumpTest : public HeadlessRunTest {};

TEST_F(ServicesDumpTest, TheDumpShowsTheHapticsPlayedWithTheirFramesAndTheOtherServices) {
    // A returning player's classic level: one group matched, then vibration switched off and one
    // more item placed, which plays nothing.
    const auto dump = Run(R"({"do": "console", "line": "levels 1"}
{"do": "relaunch"}
{"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"}
{"do": "settle"}
{"do": "tapGroup", "group": 0}
{"do": "tapGroup", "group": 0}
{"do": "tapGroup", "group": 0}
{"do": "wait", "seconds": 1}
{"do": "console", "line": "vibrations"}
{"do": "tapGroup", "group": 1}
{"do": "wait", "seconds": 1}
)");
    ASSERT_EQ(dump.at("level").at("state"), "Running");
    EXPECT_TRUE(dump.at("hubs").at("vibrations").at("isVibrationsDisabled").get<bool>());
    const auto& haptics = dump.at("services").at("haptics");
    EXPECT_EQ(haptics.at("counts").at("selection"), 3);
    EXPECT_EQ(haptics.at("counts").at("medium impact"), 1);
    EXPECT_EQ(haptics.at("counts").at("heavy impact"), 0);
    const auto& recent = haptics.at("recent");
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent.back().at("feedback"), "medium impact");
    for (size_t i = 1; i < recent.size(); ++i) {
        EXPECT_GE(recent[i].at("frame").get<int>(), recent[i - 1].at("frame").get<int>());
    }
    EXPECT_GT(recent[2].at("frame").get<int>(), recent[0].at("frame").get<int>()) << "one tap after another";
    EXPECT_LE(recent.back().at("frame").get<int>(), dump.at("time").at("frame").get<int>());
    EXPECT_EQ(dump.at("services").at("connectivity").at("mode"), "local");
    EXPECT_TRUE(dump.at("services").at("connectivity").at("online").get<bool>());
    EXPECT_TRUE(dump.at("adNetwork").at("initialized").get<bool>()) << "the ad network as before";
}

}  // namespace
}  // namespace app::testing
