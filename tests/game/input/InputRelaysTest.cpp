/*
 * Drives simulated pointer input and physics through small scenes and checks which events the
 * input components pass on, and in what order. Handlers append a short word to a list, and each
 * test compares that list with the expected sequence. Scene objects are covered by stepping a
 * runtime frame by frame, UI elements by a test scene that taps, drags and presses. Subscriptions
 * are kept in a vector beside the list for as long as events are expected.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "game/input/CollisionCatcher.h"
#include "game/input/MyButton.h"
#include "game/input/ObjectTapCatcher.h"
#include "game/input/SpriteTapCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

engine::ShapeDesc Box(glm::vec3 half) {
    engine::ShapeDesc s;
    s.kind = engine::ShapeKind::Box;
    s.size = half;
    return s;
}

// A camera over a static 2 x 2 block at the origin, on a 1080 x 1920 screen.
class ObjectTapTest : public ::testing::Test {
protected:
    ObjectTapTest() {
        auto& camera = scene.CreateObject("Camera");
        camera.transform().SetPosition({0, 10, 0});
        engine::Camera aim;
        aim.SetPosition({0, 10, 0});
        // The view runs straight down the y axis, so the up direction has to be another axis; y
        // itself would be parallel to the view and leave the rotation undefined.
        aim.LookAt({0, 0, 0}, {0, 0, -1});
        camera.transform().SetRotation(aim.Rotation());
        camera.AddComponent<engine::CameraComponent>();
        auto& block = scene.CreateObject("Block");
        block.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{Box({1, 1, 1})});
        catcher = &block.AddComponent<ObjectTapCatcher>();
        // Makes a handler that records the given word. Only the pointer is captured, which is
        // sound because the words are string literals.
        auto log = [this](const char* what) { return [this, what] { events.push_back(what); }; };
        subs.push_back(catcher->OnEnter.Subscribe(log("enter")));
        subs.push_back(catcher->OnExit.Subscribe(log("exit")));
        subs.push_back(catcher->OnDown.Subscribe(log("down")));
        subs.push_back(catcher->OnUp.Subscribe(log("up")));
        subs.push_back(catcher->OnClick.Subscribe(log("click")));
        subs.push_back(catcher->OnDrag.Subscribe(log("drag")));
        Step();
    }
    void Step() {
        runtime.BeginFrame(engine::Time::kFixedStep);
        scene.Update();
        runtime.EndFrame();
    }
    // Runs a frame after each change, so each pointer state is seen by the scene before the next
    // one replaces it.
    void Pointer(bool down, glm::vec2 at) {
        runtime.input.SetPointer(down, at);
        Step();
    }

    engine::Runtime runtime;
    engine::Scene scene{runtime, "Taps"};
    ObjectTapCatcher* catcher;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> events;
    // The middle of the screen, where the camera's line of sight meets the block at the origin.
    const glm::vec2 onBlock{540, 960};
    const glm::vec2 offBlock{100, 100};
};

TEST_F(ObjectTapTest, ATapOnTheColliderEntersPressesReleasesAndClicks) {
    Pointer(true, onBlock);
    Pointer(false, onBlock);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

// Once pressed, the block keeps the pointer: drag events go on after the exit and the release
// still arrives as up. Only the click depends on being over the block at the release.
TEST_F(ObjectTapTest, DraggingOffBeforeTheReleaseIsNoClick) {
    Pointer(true, onBlock);
    Pointer(true, onBlock + glm::vec2(5, 0));
    Pointer(true, offBlock);
    Pointer(false, offBlock);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "drag", "exit", "drag", "up"}));
}

TEST_F(ObjectTapTest, APressElsewhereOrOnTheUiIsNotItsPress) {
    Pointer(true, offBlock);
    Pointer(true, onBlock);  // moved onto it while held: it is over it, but was not pressed on it
    Pointer(false, onBlock);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    events.clear();
    // The pointer is still over the block, but while the UI holds it the block counts as left: an
    // exit arrives, and the press gives no down.
    runtime.input.SetPointerCapturedByUi(true);
    Pointer(true, onBlock);
    EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(catcher->IsPressed());
}

// A ball dropped through a trigger box onto a floor below it.
TEST(CollisionCatcherTest, ReportsTriggerOverlapsAndContactsOfItsOwnBody) {
    // The ball has a radius of 0.25 and starts at y = 3. It touches the zone, which spans 1 to 2,
    // when its centre reaches 2.25, leaves it below 0.75 and meets the floor's top at 0.25. That
    // order gives the three events expected first.
    engine::Runtime runtime;
    engine::Scene scene(runtime, "Collisions");
    // Built as a scene loads, so each body gathers its colliders before any of them stands alone.
    scene.BeginBuild();
    auto& floor = scene.CreateObject("Floor");
    floor.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{Box({5, 0.5f, 5})});
    floor.transform().SetPosition({0, -0.5f, 0});
    auto& zone = scene.CreateObject("Zone");
    zone.transform().SetPosition({0, 1.5f, 0});
    engine::BodyDesc zoneBody;
    // Kinematic keeps the zone hanging in the air, and being a trigger lets the ball pass through
    // instead of landing on it.
    zoneBody.kinematic = true;
    zoneBody.trigger = true;
    zone.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{Box({1, 0.5f, 1})});
    zone.AddComponent<engine::RigidBody>(zoneBody);

    auto& ball = scene.CreateObject("Ball");
    ball.transform().SetPosition({0, 3, 0});
    auto& shape = scene.CreateObject("Shape", &ball);
    engine::ShapeDesc sphere;
    sphere.kind = engine::ShapeKind::Sphere;
    sphere.size = glm::vec3(0.25f);
    shape.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{sphere});
    ball.AddComponent<engine::RigidBody>(engine::BodyDesc{});
    // On the collider's child object: it reports for the body above it.
    auto& catcher = shape.AddComponent<CollisionCatcher>();
    scene.EndBuild();

    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
    subs.push_back(catcher.OnTriggerEnter.Subscribe(
        [&](engine::GameObject* o) { events.push_back("in " + o->Name()); }));
    subs.push_back(catcher.OnTriggerExit.Subscribe(
        [&](engine::GameObject* o) { events.push_back("out " + o->Name()); }));
    subs.push_back(catcher.OnCollisionEnter.Subscribe(
        [&](const Collision& c) { events.push_back("hit " + c.gameObject->Name()); }));
    subs.push_back(catcher.OnCollisionExit.Subscribe(
        [&](const Collision& c) { events.push_back("off " + c.gameObject->Name()); }));
    // Enough fixed steps for the ball to fall through the zone and reach the floor.
    for (int i = 0; i < 120; ++i) {
        runtime.BeginFrame(engine::Time::kFixedStep);
        scene.Update();
        runtime.EndFrame();
    }
    // Asserted before the list is indexed. Later events, such as those of a bounce, are allowed
    // and not compared.
    ASSERT_GE(events.size(), 3u) << ::testing::PrintToString(events);
    EXPECT_EQ(events[0], "in Zone");
    EXPECT_EQ(events[1], "out Zone");
    EXPECT_EQ(events[2], "hit Floor");
}

class UiRelayTest : public ::testing::Test {
protected:
    engine::testing::UiTestScene ui;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
    const glm::vec2 centre{540, 960};
};

TEST_F(UiRelayTest, SpriteTapCatcherRelaysAndLogsThePointer) {
    // The element is 300 wide around the centre, so the drag of 100 further down ends inside its
    // edge at 150.
    auto& object = ui.Element("Joystick", nullptr, {0.5f, 0.5f}, {300, 300});
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& catcher = object.AddComponent<SpriteTapCatcher>();
    catcher.showLog = true;
    auto log = [this](const char* what) { return [this, what] { events.push_back(what); }; };
    subs.push_back(catcher.OnDown.Subscribe(log("down")));
    subs.push_back(catcher.OnUp.Subscribe(log("up")));
    subs.push_back(catcher.OnClick.Subscribe(log("click")));
    subs.push_back(
        catcher.OnDrag.Subscribe([this](const engine::PointerEvent&) { events.push_back("drag"); }));
    subs.push_back(
        catcher.OnEndDrag.Subscribe([this](const engine::PointerEvent&) { events.push_back("end"); }));

    engine::LogCapture capture;
    ui.Tap(ui.Screen(centre));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(capture.Contains("Enter Joystick"));
    EXPECT_TRUE(capture.Contains("Down Joystick"));
    EXPECT_TRUE(capture.Contains("Click Joystick"));
    events.clear();
    ui.Drag(ui.Screen(centre), ui.Screen(centre + glm::vec2(100, 0)), 4);
    // The number of drag events is left open; what is fixed is that a press opens the gesture,
    // drags occur and the end of the drag comes last.
    EXPECT_EQ(events.front(), "down");
    EXPECT_NE(std::find(events.begin(), events.end(), "drag"), events.end());
    EXPECT_EQ(events.back(), "end");
    EXPECT_TRUE(capture.Contains("End drag Joystick"));

    // Nearly invisible, it keeps its colour and still takes touches.
    catcher.SetVisible(false);
    // Hiding changes only the alpha. It stays just above zero, and the tap below shows that the
    // element still receives the pointer.
    EXPECT_FLOAT_EQ(image.color.a, 0.01f);
    EXPECT_FLOAT_EQ(image.color.b, 0.6f);
    EXPECT_FALSE(catcher.Visible());
    events.clear();
    ui.Tap(ui.Screen(centre));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    catcher.SetVisible(true);
    // Showing it sets a fixed alpha of 0.5; the 1.0 the image started with is not restored.
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    catcher.SetActive(false);
    EXPECT_FALSE(catcher.Active());
}

TEST_F(UiRelayTest, MyButtonIsPressedBetweenDownAndUp) {
    auto& object = ui.Element("Hold", nullptr, {0.5f, 0.5f}, {300, 300});
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<MyButton>();
    // The handlers read isPressed while the event is running, which pins the order: it is already
    // true when OnDown fires and already false when OnUp fires. Code reacting to either event can
    // therefore rely on the flag.
    subs.push_back(
        button.OnDown.Subscribe([&] { events.push_back(button.isPressed ? "down pressed" : "down"); }));
    subs.push_back(button.OnUp.Subscribe([&] { events.push_back(button.isPressed ? "up pressed" : "up"); }));
    subs.push_back(button.OnClick.Subscribe([&] { events.push_back("click"); }));
    ui.Press(ui.Screen(centre));
    EXPECT_TRUE(button.isPressed);
    ui.Release();
    EXPECT_FALSE(button.isPressed);
    EXPECT_EQ(events, (std::vector<std::string>{"down pressed", "up", "click"}));
}

}  // namespace
}  // namespace game
