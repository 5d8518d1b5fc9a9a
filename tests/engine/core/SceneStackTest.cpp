/*
 * Drives a SceneStack through opening, stepping and switching scenes, then checks the JSON that
 * describes it. The fixture registers a Loader scene that asks for the Game scene on its second
 * frame, and components in both write to one journal, which shows which scene ran and in what
 * order. A requested switch takes effect at the end of the Step that asked for it. The last tests
 * check JsonFieldWriter by itself, as the description is read through it.
 */
#include "engine/core/SceneStack.h"

#include "engine/core/DontDestroy.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes the name of its scene into a shared journal each frame, and asks for a switch on a given
// frame of its own.
class FrameJournal : public Component {
public:
    // With the defaults the component only records: a null loader skips the switch. Frames are
    // counted from 1, so a switchOnFrame of -1 is never reached either.
    FrameJournal(std::vector<std::string>& lines, SceneLoader* loader = nullptr, int switchOnFrame = -1,
                 std::string target = {})
        : _lines(lines), _loader(loader), _switchOnFrame(switchOnFrame), _target(std::move(target)) {}

protected:
    void Update() override {
        _lines.push_back(scene().Name());
        // The counter goes up before the comparison, and equality holds on one frame only. A
        // Loader scene that survives the switch therefore doesn't ask again on its third frame.
        if (_loader && ++_frames == _switchOnFrame) {
            _loader->LoadSceneAsync(_target);
        }
    }

private:
    std::vector<std::string>& _lines;
    SceneLoader* _loader;
    int _switchOnFrame;
    std::string _target;
    int _frames = 0;
};

class DescribedCounter : public Component, public Describable {
public:
    explicit DescribedCounter(int value) : _value(value) {}
    void Describe(FieldVisitor& visitor) const override {
        // Nests its value as hubs.probe.value, the path by which the description test looks it up.
        visitor.Object("hubs", [&] { visitor.Object("probe", [&] { visitor.Int("value", _value); }); });
    }

private:
    int _value;
};

class SceneStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // The builder runs when the scene is opened, not when it is registered, so a test can
        // still change keepLoader before calling Open.
        stack.Register("Loader", [this](Scene& scene) {
            auto& object = scene.CreateObject("Loader");
            object.AddComponent<FrameJournal>(journal, &stack, 2, "Game");
            if (keepLoader) {
                object.AddComponent<DontDestroy>();
            }
        });
        stack.Register("Game", [this](Scene& scene) {
            // Numbers each build of the scene. The counter component carries that number, so a
            // description tells which build it came from.
            ++gameBuilds;
            scene.CreateObject("Game").AddComponent<FrameJournal>(journal);
            scene.CreateObject("Counter").AddComponent<DescribedCounter>(gameBuilds);
        });
    }
    // The console switch is static and outlives the fixture, so it is turned back on for the tests
    // that follow.
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Lists the scenes from the bottom up: the last name is the one drawn on top.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (Scene* scene : stack.DrawOrder()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    Runtime runtime;
    // Built from runtime, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    SceneStack stack{runtime};
    std::vector<std::string> journal;
    bool keepLoader = true;
    int gameBuilds = 0;
};

TEST_F(SceneStackTest, ASwitchHappensAfterTheFrameThatAskedAndKeepsAMarkedSceneOnTop) {
    stack.Open("Loader");
    std::vector<std::string> built;
    // Subscribed after Open, so the building of the Loader scene isn't recorded and the list holds
    // Game alone.
    auto watch = stack.OnSceneBuilt.Subscribe([&](Scene& scene) { built.push_back(scene.Name()); });
    stack.Step();
    stack.Step();  // the loader asks for the game scene in this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"Loader", "Loader"}))
        << "the asked-for scene runs no part of the frame that asked";
    EXPECT_EQ(built, std::vector<std::string>{"Game"}) << "built between frames";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Game", "Loader"})) << "the kept scene is drawn on top";
    ASSERT_NE(stack.ActiveScene(), nullptr);
    EXPECT_EQ(stack.ActiveScene()->Name(), "Game");
    EXPECT_FLOAT_EQ(stack.LoadProgress(), 1.0f);

    journal.clear();
    stack.Step();
    // The top scene first, so its UI takes the pointer before the scene under it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Loader", "Game"}));
    // Three calls of Step make three frames; neither Open nor the switch counts as one.
    EXPECT_EQ(runtime.time.FrameCount(), 3);
}

TEST_F(SceneStackTest, ASceneWithoutTheMarkerIsDroppedAtTheSwitch) {
    keepLoader = false;
    stack.Open("Loader");
    std::vector<std::string> dropped;
    auto watch = stack.OnSceneDropping.Subscribe([&](Scene& scene) { dropped.push_back(scene.Name()); });
    stack.Step();
    stack.Step();
    EXPECT_EQ(dropped, std::vector<std::string>{"Loader"});
    EXPECT_EQ(Names(), std::vector<std::string>{"Game"});
}

TEST_F(SceneStackTest, AnUnknownSceneIsRefusedWithAWarningAndNothingChanges) {
    stack.Open("Game");
    LogCapture log;
    stack.LoadSceneAsync("Lobby");
    EXPECT_FALSE(stack.SwitchPending());
    stack.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"Game"});
    // Stops the test here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("no scene \"Lobby\""), std::string::npos);
}

TEST_F(SceneStackTest, OpeningAgainReplacesEveryScene) {
    stack.Open("Loader");
    stack.Step();
    stack.Step();
    ASSERT_EQ(Names().size(), 2u);
    stack.Open("Game");
    EXPECT_EQ(Names(), std::vector<std::string>{"Game"});
    // The first build came from the Loader's switch and the second from Open, which builds the
    // scene anew although one of that name was already there.
    EXPECT_EQ(gameBuilds, 2);
    stack.Clear();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(stack.ActiveScene(), nullptr);
}

TEST_F(SceneStackTest, TheStackDescribesItsScenesAndEveryDescribableComponentInThem) {
    stack.Open("Loader");
    stack.Step();
    stack.Step();
    JsonFieldWriter writer;
    stack.Describe(writer);
    const auto& described = writer.Result();
    // Comparing the dumped text also fixes the order of the fields and of the scenes, bottom scene
    // first.
    EXPECT_EQ(described["scenes"].dump(),
              R"([{"name":"Game","active":true},{"name":"Loader","active":false}])");
    EXPECT_EQ(described["hubs"]["probe"]["value"], 1);
}

TEST(JsonFieldWriterTest, WritesFieldsInOrderReopensObjectsAndRoundsVectors) {
    JsonFieldWriter writer;
    writer.Object("hubs", [&] { writer.Object("a", [&] { writer.Bool("on", true); }); });
    writer.List("list", [&] {
        // Elements of a list have no name, so they are written with an empty key.
        writer.Int({}, 3);
        writer.Object({}, [&] { writer.String("name", "x"); });
    });
    // Opening "hubs" a second time must add "b" beside "a" and not replace the object. This lets
    // several components describe themselves under one parent.
    writer.Object("hubs", [&] { writer.Object("b", [&] { writer.Float("f", 0.5); }); });
    writer.Null("none");
    writer.Vec3("position", {1.000049f, -2.0f, 0.33333f});
    nlohmann::ordered_json written = writer.Result();
    const nlohmann::ordered_json position = written["position"];
    // The vector is taken out of the text comparison, because its rounded numbers are compared
    // within a tolerance below.
    written.erase("position");
    EXPECT_EQ(written.dump(),
              R"({"hubs":{"a":{"on":true},"b":{"f":0.5}},"list":[3,{"name":"x"}],"none":null})");
    ASSERT_EQ(position.size(), 3u);
    EXPECT_NEAR(position[0].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(position[1].get<double>(), -2.0, 1e-9);
    // Components are rounded to four decimals: 0.33333 becomes 0.3333, and 1.000049 becomes 1.
    EXPECT_NEAR(position[2].get<double>(), 0.3333, 1e-9);
}

TEST(JsonFieldWriterTest, AJsonValueGoesThroughTheVisitorUnchanged) {
    // The record has keys out of alphabetical order, an object inside a list, a null, a negative
    // number and 4000000000, which doesn't fit a signed 32-bit integer. Sorting the keys or
    // narrowing the numbers would change the dump.
    const auto record = nlohmann::ordered_json::parse(
        R"({"z":1,"a":[{"k":true,"v":2.25}],"s":"text","n":null,"big":4000000000,"neg":-3})");
    JsonFieldWriter writer;
    writer.Json("record", record);
    EXPECT_EQ(writer.Result()["record"].dump(), record.dump());
}

}  // namespace
}  // namespace engine
