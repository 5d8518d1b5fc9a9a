#include "engine/physics/ScreenQuery.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
// Named apart: the unity build puts this file beside others with helpers of the same names.
namespace screen_query_test {
namespace {

constexpr uint32_t kItems = 2;
constexpr uint32_t kWalls = 4;

ShapeDesc Ball(float radius) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.size = glm::vec3(radius);
    return s;
}

// Stands for a game's item record: it sits on the parent of the object whose collider is hit.
class Marker : public Component {};

// A camera above and in front of the origin, looking down at it, on the runtime's 1080 x 1920 screen.
class ScreenQueryTest : public ::testing::Test {
protected:
    CameraComponent& AddCamera(float farClip) {
        auto& object = scene.CreateObject("Camera");
        Camera aim;
        aim.SetPosition({0.0f, 8.0f, 12.0f});
        aim.LookAt({0.0f, 0.0f, 0.0f});
        object.transform().SetPosition(aim.Position());
        object.transform().SetRotation(aim.Rotation());
        return object.AddComponent<CameraComponent>(50.0f, 0.1f, farClip);
    }
    // A ball whose collider sits on a child, as a model sits below its item.
    GameObject& AddBall(const std::string& name, glm::vec3 at, uint32_t layer, float radius = 0.5f) {
        auto& item = scene.CreateObject(name);
        item.transform().SetPosition(at);
        item.AddComponent<Marker>();
        auto& model = scene.CreateObject(name + "Model", &item);
        model.AddComponent<Collider>(std::vector<ShapeDesc>{Ball(radius)}, layer);
        return item;
    }
    void Frame() {
        runtime.BeginFrame(1.0f / 60.0f);
        scene.Update();
        runtime.EndFrame();
    }

    Runtime runtime;
    Scene scene{runtime, "Screen"};
};

TEST_F(ScreenQueryTest, ThePointOfAnObjectIsAHitOnItOnItsOwnLayer) {
    ScreenQuery query(scene, &AddCamera(100.0f));
    const std::vector<GameObject*> balls = {
        &AddBall("Centre", {0, 0, 0}, kItems), &AddBall("Left", {-2, 0, 1}, kItems),
        &AddBall("Far", {1.5f, 0.5f, -6}, kItems), &AddBall("Wall", {2.5f, 1, 2}, kWalls)};
    Frame();
    for (GameObject* ball : balls) {
        const auto point = query.ScreenPointOf(*ball);
        ASSERT_TRUE(point) << ball->Name();
        const uint32_t layer = ball->Name() == "Wall" ? kWalls : kItems;
        EXPECT_EQ(query.ComponentAt<Marker>(*point, layer), ball->GetComponent<Marker>()) << ball->Name();
        EXPECT_FALSE(query.ObjectAt(*point, ~layer).has_value()) << ball->Name() << " on another layer";
    }
}

TEST_F(ScreenQueryTest, ThePointFindsTheNearestObjectOfTheMaskBehindOthers) {
    ScreenQuery query(scene, &AddCamera(100.0f));
    GameObject& item = AddBall("Item", {0, 0, 0}, kItems);
    // A wall between the camera and the item, on the item's screen point.
    GameObject& wall = AddBall("Wall", glm::vec3(0, 8, 12) * 0.5f, kWalls);
    Frame();
    const glm::vec2 point = *query.ScreenPointOf(item);
    struct Case {
        uint32_t mask;
        GameObject* hit;
    };
    for (const Case c :
         {Case{kItems, &item}, Case{kWalls, &wall}, Case{kItems | kWalls, &wall}, Case{8, nullptr}}) {
        const auto hit = query.ObjectAt(point, c.mask);
        EXPECT_EQ(hit ? hit->object->Parent() : nullptr, c.hit) << "mask " << c.mask;
    }
}

TEST_F(ScreenQueryTest, WhatTheCameraDoesNotDrawIsNowhereOnScreenAndUnderNoPoint) {
    struct Case {
        const char* name;
        glm::vec3 at;
    };
    // From the camera at (0, 8, 12) looking at the origin, with a far plane 30 away.
    const Case cases[] = {
        {"behind the camera", {0, 12, 18}},
        {"off the left edge", {-30, 0, 0}},
        {"off the top edge", {0, 40, -10}},
        {"beyond the far plane", {0, -16, -24}},
    };
    ScreenQuery query(scene, &AddCamera(30.0f));
    for (const Case& c : cases) {
        GameObject& ball = AddBall(c.name, c.at, kItems);
        Frame();
        EXPECT_EQ(query.ScreenPointOf(ball), std::nullopt) << c.name;
        scene.DestroyImmediate(ball);
    }
    // Straight behind the origin, past the far plane: on the screen's centre yet not drawn, not hit.
    AddBall("Past", glm::vec3(0, 8, 12) - glm::normalize(glm::vec3(0, 8, 12)) * 45.0f, kItems, 2.0f);
    Frame();
    EXPECT_FALSE(query.ObjectAt({540, 960}, kItems).has_value());
    ScreenQuery deeper(scene, &AddCamera(60.0f));
    EXPECT_TRUE(deeper.ObjectAt({540, 960}, kItems).has_value()) << "within a deeper camera's reach";
}

TEST_F(ScreenQueryTest, WithoutACameraNothingShowsAndNothingIsHit) {
    GameObject& ball = AddBall("Ball", {0, 0, 0}, kItems);
    Frame();
    ScreenQuery query(scene, nullptr);
    EXPECT_EQ(query.ScreenPointOf(ball), std::nullopt);
    EXPECT_FALSE(query.ObjectAt({540, 960}, kItems).has_value());
    EXPECT_EQ(query.ComponentAt<Marker>({540, 960}, kItems), nullptr);
}

}  // namespace
}  // namespace screen_query_test
}  // namespace engine
