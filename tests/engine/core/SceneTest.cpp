/*
 * Checks the life of components in a scene: the order of their callbacks, lookup by type, delayed
 * calls and sequences. Probe writes its name and callback into a global list that the fixture
 * points at its own vector, so a test drives the scene and then compares the list with the
 * expected order. Frame advances time before the scene updates and closes the frame afterwards;
 * several tests depend on work that is put off until such a frame.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Null outside a running test: SceneTest sets it before the test body and clears it afterwards,
// and Probe writes nothing while it is null.
std::vector<std::string>* gCalls = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string probeName) : name(std::move(probeName)) {}
    std::string name;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (gCalls) {
            gCalls->push_back(name + "." + what);
        }
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // Members are destroyed after this, calls before scene, so a probe called back while the scene
    // goes down must no longer find the vector.
    void TearDown() override { gCalls = nullptr; }
    void Frame(float seconds = 1.0f / 60.0f) {
        runtime.BeginFrame(seconds);
        scene.Update();
        runtime.EndFrame();
    }
    // Declared before scene, which is constructed with it, so that the runtime also outlives the
    // scene.
    Runtime runtime;
    Scene scene{runtime, "Test"};
    std::vector<std::string> calls;
};

TEST_F(SceneTest, ABuiltSceneComesToLifeInCreationOrderAndStartsOnTheFirstFrame) {
    scene.BeginBuild();
    scene.CreateObject("a").AddComponent<Probe>("a");
    scene.CreateObject("b").AddComponent<Probe>("b");
    EXPECT_TRUE(calls.empty());
    scene.EndBuild();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    // Both Start calls come before either Update: the frame does not finish a before it turns to
    // b.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesEverythingBelowAndAnInactiveObjectAwakesWhenActivated) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    parent.SetActive(false);
    // Created under an inactive parent, s gets no callback yet, not even Awake; c was disabled
    // before its first frame, so the Frame below starts nothing.
    auto& sleeper = scene.CreateObject("sleeper", &parent);
    sleeper.AddComponent<Probe>("s");
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable"}));
    calls.clear();
    // c has already been awakened and gets OnEnable alone, while s goes through Awake first.
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "s.Awake", "s.OnEnable"}));
    EXPECT_EQ(scene.FindObject("parent/child"), &child);
    EXPECT_EQ(child.Path(), "parent/child");
}

TEST_F(SceneTest, DestroyDisablesNowAndRemovesAtTheEndOfTheFrame) {
    auto& object = scene.CreateObject("doomed");
    object.AddComponent<Probe>("d");
    auto weak = object.WeakRef();
    calls.clear();
    scene.Destroy(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnDisable"}));
    EXPECT_EQ(scene.Find<Probe>(), nullptr);
    // The weak reference leads to a pointer, not to the object: it still locks before the removal,
    // but the pointer inside is already null.
    EXPECT_EQ(*weak.lock(), nullptr);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    EXPECT_EQ(scene.FindObject("doomed"), nullptr);
}

// Find keeps its answers between frames: each step below would show a kept answer that went stale.
TEST_F(SceneTest, FindFollowsHubsAddedDestroyedAndRemoved) {
    EXPECT_EQ(scene.Find<Probe>(), nullptr);
    auto& first = scene.CreateObject("first").AddComponent<Probe>("first");
    EXPECT_EQ(scene.Find<Probe>(), &first) << "added after a miss";
    auto& second = scene.CreateObject("second").AddComponent<Probe>("second");
    EXPECT_EQ(scene.Find<Probe>(), &first) << "the first in creation order";
    EXPECT_EQ(scene.Find<Component>(), &first) << "each type has its own answer";
    scene.Destroy(first.gameObject());
    EXPECT_EQ(scene.Find<Probe>(), &second) << "destroyed, not yet removed";
    Frame();
    EXPECT_EQ(scene.Find<Probe>(), &second) << "after the removal";
    scene.DestroyImmediate(second.gameObject());
    EXPECT_EQ(scene.Find<Probe>(), nullptr);
    auto& third = scene.CreateObject("third").AddComponent<Probe>("third");
    EXPECT_EQ(scene.Find<Probe>(), &third);
}

// Republishes DelayedCall so that a test can call it from outside the component.
class Caller : public Component {
public:
    using Component::DelayedCall;
};

TEST_F(SceneTest, ADelayedCallNeverRunsInsideTheCallAndWaitsForGameTime) {
    auto& caller = scene.CreateObject("caller").AddComponent<Caller>();
    int runs = 0;
    caller.DelayedCall(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1) << "delay 0 runs on the next frame";

    runtime.time.timeScale = 0.0f;
    caller.DelayedCall(0.0f, [&] { ++runs; });
    caller.DelayedCall(
        0.1f, [&] { ++runs; }, /*ignoreTimeScale=*/true);
    // Ten frames of 1/60 s are about 0.167 s of real time, past the 0.1 s delay, while game time
    // stands still and holds back even the call with delay 0.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(runs, 2) << "only the real-time call ran while the game stood still";
    runtime.time.timeScale = 1.0f;
    Frame();
    EXPECT_EQ(runs, 3);
}

TEST_F(SceneTest, ADelayedCallIsDroppedWhenItsOwnerIsDeactivatedOrDestroyed) {
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    auto& callerA = a.AddComponent<Caller>();
    auto& callerB = b.AddComponent<Caller>();
    int runs = 0;
    callerA.DelayedCall(0.5f, [&] { ++runs; });
    callerB.DelayedCall(0.5f, [&] { ++runs; });
    Frame();
    a.SetActive(false);
    scene.Destroy(b);
    a.SetActive(true);
    // Sixty frames are one second, twice the delay, so a call that survived would have run;
    // reactivating a must not bring its call back.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneTest, SequencesWaitCallAndRepeatFrameByFrame) {
    auto& caller = scene.CreateObject("caller").AddComponent<Caller>();
    std::vector<std::string> steps;
    int loops = 0;
    caller.StartSequence()
        .Call([&] { steps.push_back("start"); })
        .Wait(0.05f)
        .Call([&] { steps.push_back("waited"); })
        .RepeatWhile([&] { return loops < 3; }, [&](float) { ++loops; })
        .WaitFrames(2)
        .Call([&] { steps.push_back("end"); });
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    // Wait(0.05f) takes three frames of 1/60 s, so "waited" is due by now and "end" is not.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "waited"}));
    // Six frames have room for three repeats, two waiting frames and the last call.
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(steps.back(), "end");
}

}  // namespace
}  // namespace engine
