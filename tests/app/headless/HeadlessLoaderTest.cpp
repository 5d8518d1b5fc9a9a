/*
 * The loader scene and the state dump are checked on a running game. One test compares the
 * loader's frame count with the driver's clock, on a first start and after a relaunch. The other
 * puts a component of its own into the live scene and expects the dump to pick it up through its
 * Describe method alone.
 */
#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessDriver.h"
#include "app/headless/HeadlessRunTest.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/StateDump.h"
#include "engine/core/Describable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

using HeadlessLoaderTest = HeadlessRunTest;

TEST_F(HeadlessLoaderTest, TheDriverRunsTheLoaderToItsEndBeforeTheFirstStepAndAfterARelaunch) {
    const nlohmann::json dump = Run(R"({"do": "console", "line": "levels 5"})"
                                    "\n");
    const nlohmann::json& loader = dump.at("loader");
    EXPECT_TRUE(loader.at("hidden").get<bool>());
    const int frames = loader.at("frames").get<int>();
    // A second of the empty bar, then the bar filled at the speed-up.
    EXPECT_GT(frames, 90);
    // At a sixtieth of a second a frame, the bounds allow between 1.5 and 4 seconds of loading.
    EXPECT_LT(frames, 240);
    EXPECT_EQ(dump.at("time").at("frame").get<int>(), frames) << "the console step takes no frame";
    EXPECT_EQ(dump.at("scenes").dump(),
              R"([{"active":true,"name":"Game"},{"active":false,"name":"Loader"}])");
    // The game scene ran under the loader: the level is up, and the first line reached its hub.
    EXPECT_EQ(dump.at("level").at("state"), "Running");
    EXPECT_EQ(dump.at("record").at("completeLevelsCount"), 5);

    const nlohmann::json relaunched = Run("{\"do\": \"relaunch\"}\n");
    EXPECT_EQ(relaunched.at("loader").at("frames").get<int>(), frames) << "the same loader in fixed steps";
    // The loader's own count starts again on a relaunch while the driver's frame number runs on,
    // hence twice the frames. The two sessions are this run's start and its relaunch; the earlier
    // Run adds none.
    EXPECT_EQ(relaunched.at("time").at("frame").get<int>(), 2 * frames);
    EXPECT_EQ(relaunched.at("level").at("sessionsCount"), 2);
}

// A hub a later feature might add: it only describes itself.
class ProbeFeature : public engine::Component, public engine::Describable {
public:
    void Describe(engine::FieldVisitor& visitor) const override {
        // The "hubs" object is one that other components write to as well, so opening it again
        // must add to it and not replace it.
        visitor.Object("hubs", [&] {
            visitor.Object("probe", [&] {
                visitor.Int("visits", visits);
                visitor.Vec3("where", {1.0f, 2.0f, 3.0f});
                // List entries have no name, hence the empty key.
                visitor.List("names", [&] { visitor.String({}, "a"); });
            });
        });
        visitor.Object("probeSection", [&] { visitor.Bool("_paused", _paused); });
    }
    int visits = 7;

private:
    bool _paused = true;
};

TEST_F(HeadlessLoaderTest, ANewDescribableComponentShowsInTheDumpBesideTheHubs) {
    // The runner is used directly because the component has to be added between the start and the
    // capture, which a script cannot do.
    ScenarioRunner runner(SmallLevels());
    runner.Start();
    runner.Session().Scene().CreateObject("ProbeFeature").AddComponent<ProbeFeature>();
    const auto dump =
        StateDump::Capture(runner.Session().Scenes(), runner.Environment().runtime, runner.LogLines());
    // The text comparison also fixes the field order: a captured dump keeps the order of the
    // visits, not the alphabetical one.
    EXPECT_EQ(dump.at("hubs").at("probe").dump(), R"({"visits":7,"where":[1.0,2.0,3.0],"names":["a"]})");
    EXPECT_EQ(dump.at("probeSection").at("_paused"), true);
    // The hubs that were there keep their fields.
    EXPECT_EQ(dump.at("hubs").at("timer").at("waitingForContinue"), false);
    EXPECT_EQ(dump.at("hubs").at("ads").at("lastAdType"), "None");
}

}  // namespace
}  // namespace app::testing
