/*
 * Runs the headless driver with the network switched by a script step, offline from the launch, or
 * under the live prober, and reads the connectivity state from the dumps. The first test uses the
 * fixture's Run(), while the other two fill in the driver's options themselves because they need
 * another network mode. Exit code 0 means that the script ran through, and 2 that a step was
 * refused.
 */
#include "app/headless/HeadlessRunTest.h"

#include <string>

namespace app::testing {
namespace {

class NetworkStepTest : public HeadlessRunTest {};

TEST_F(NetworkStepTest, TheStepTakesTheGameOfflineAndBackAndTheDumpSaysSo) {
    // One run yields both states: offline.json is written in the middle and dump.json at the end.
    // The two frames after each switch let the game take notice before the dump.
    Run("{\"do\":\"frames\",\"count\":3}\n"
        "{\"do\":\"network\",\"online\":false}\n"
        "{\"do\":\"frames\",\"count\":2}\n"
        "{\"do\":\"dump\",\"file\":\"" +
        (folder / "offline.json").string() +
        "\"}\n"
        "{\"do\":\"network\",\"online\":true}\n"
        "{\"do\":\"frames\",\"count\":2}\n");
    EXPECT_FALSE(Read("offline.json")["hubs"]["connectivity"]["isConnected"].get<bool>());
    const auto dump = Read("dump.json");
    EXPECT_TRUE(dump["hubs"]["connectivity"]["isConnected"].get<bool>());
    EXPECT_FALSE(dump["hubs"]["connectivity"]["popupOpen"].get<bool>());
}

TEST_F(NetworkStepTest, OfflineFromTheStart) {
    // Run() takes its options from Environment(), which has no offline mode here, so the driver is
    // called directly.
    HeadlessOptions options;
    options.environment = SmallLevels();
    options.environment.network = NetworkMode::Offline;
    const auto scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << "{\"do\":\"frames\",\"count\":3}\n";
    options.scriptFile = scriptFile.string();
    options.dumpFile = (folder / "dump.json").string();
    ASSERT_EQ(RunHeadless(options), 0);
    EXPECT_FALSE(Read("dump.json")["hubs"]["connectivity"]["isConnected"].get<bool>());
}

// Under the live prober the real network answers: a script cannot say what it does.
TEST_F(NetworkStepTest, TheStepIsAScriptErrorUnderTheLiveProber) {
    HeadlessOptions options;
    // No address: online at once, nothing asked of the real network.
    options.environment = SmallLevelsWith("tt-network-live", {{"connectivity.json",
                                                               R"({"address": "", "expectedStatus": 204,
                                                 "checkIntervalSeconds": 30, "timeoutSeconds": 5,
                                                 "retryMinSeconds": 3, "retryMaxSeconds": 60})"}});
    options.environment.network = NetworkMode::Live;
    const auto scriptFile = folder / "script.txt";
    // The dump step stands before the refused one, so live.json is already written when the run
    // stops.
    std::ofstream(scriptFile) << "{\"do\":\"frames\",\"count\":3}\n"
                              << "{\"do\":\"dump\",\"file\":\"" << (folder / "live.json").string() << "\"}\n"
                              << "{\"do\":\"network\",\"online\":false}\n";
    // No dumpFile is set: the run is meant to end in an error, and the test reads only the
    // script's own dump.
    options.scriptFile = scriptFile.string();
    EXPECT_EQ(RunHeadless(options), 2);
    const auto dump = Read("live.json");
    EXPECT_TRUE(dump["hubs"]["connectivity"]["isConnected"].get<bool>());
    EXPECT_EQ(dump["services"]["connectivity"]["mode"], "live");
    EXPECT_TRUE(dump["services"]["connectivity"]["online"].get<bool>());
    EXPECT_EQ(dump["services"]["connectivity"]["failures"], 0);
}

}  // namespace
}  // namespace app::testing
