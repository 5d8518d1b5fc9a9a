#include "app/headless/HeadlessRunTest.h"
#include "app/headless/ScenarioScript.h"

#include <gtest/gtest.h>

#include <string>

namespace app::testing {
namespace {

using RelaunchStepTest = HeadlessRunTest;

int StarsChest(const nlohmann::json& dump) {
    for (const auto& chest : dump.at("hubs").at("chests").at("chestsDatas")) {
        if (chest.at("chest") == "Stars") {
            return chest.at("progress").get<int>();
        }
    }
    return 0;
}

// A relaunch with "save": false is a kill: the record holds what the frames before it wrote at
// their end, and nothing the quit would have saved. The console's step takes no frame, so a change
// it makes is written at the end of the next one.
TEST_F(RelaunchStepTest, AKilledRelaunchKeepsOnlyWhatEarlierFramesWrote) {
    struct Case {
        const char* name;
        const char* between;
        const char* relaunch;
        int progress;
    };
    const Case cases[] = {
        {"quit", "", R"({"do": "relaunch"})", 10},
        {"quit, saved", "", R"({"do": "relaunch", "save": true})", 10},
        {"killed before the frame ended", "", R"({"do": "relaunch", "save": false})", 0},
        {"killed a frame later", "{\"do\": \"frames\", \"count\": 1}\n",
         R"({"do": "relaunch", "save": false})", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dump = Run(std::string("{\"do\": \"console\", \"line\": \"AddStarsToChest\"}\n") +
                              c.between + c.relaunch + "\n{\"do\": \"frames\", \"count\": 2}\n");
        EXPECT_EQ(StarsChest(dump), c.progress);
    }
}

TEST(RelaunchStep, ASaveThatIsNoFlagIsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(ScenarioScript::Parse(
        "{\"do\": \"frames\", \"count\": 1}\n{\"do\": \"relaunch\", \"save\": 0}\n", "s.txt", error));
    EXPECT_NE(error.find("s.txt:2"), std::string::npos) << error;
}

}  // namespace
}  // namespace app::testing
