/*
 * Checks how colliders and rigid bodies on scene objects become bodies of the physics world: which
 * body a collider's shapes end up in, whether the transform or the simulation leads, and what
 * deactivation does to the world's body count. The tests build objects in the fixture's scene and
 * read the world or the transforms back. Only the falling and carried test runs frames; the others
 * expect their effect as soon as AddComponent or SetActive returns.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ShapeDesc Ball(float radius) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.size = glm::vec3(radius);
    return s;
}

class RigidBodyTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.BeginFrame(1.0f / 60.0f);
            scene.Update();
            runtime.EndFrame();
        }
    }
    GameObject& Floor() {
        auto& floor = scene.CreateObject("Floor");
        ShapeDesc box;
        box.kind = ShapeKind::Box;
        box.size = {5.0f, 0.5f, 5.0f};
        // The size holds half extents, so a half height of 0.5 centred at y = -0.5 puts the top
        // face at y = 0.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Collider>(std::vector<ShapeDesc>{box});
        return floor;
    }
    Runtime runtime;
    Scene scene{runtime, "Physics"};
};

TEST_F(RigidBodyTest, ACollierMadeBeforeItsBodyJoinsTheBodyAndLeavesNoStaticBodyBehind) {
    auto& item = scene.CreateObject("Item");
    item.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& model = scene.CreateObject("Model", &item);
    model.transform().SetLocalPosition({0.2f, 0.0f, 0.0f});
    auto& collider = model.AddComponent<Collider>(std::vector<ShapeDesc>{Ball(0.3f)});
    ASSERT_NE(collider.StaticBody(), nullptr) << "alone, a collider is a static body";
    auto& body = item.AddComponent<RigidBody>(BodyDesc{});
    EXPECT_EQ(collider.StaticBody(), nullptr);
    EXPECT_EQ(scene.Physics().World().BodyCount(), 1);
    ASSERT_EQ(body.BuiltDesc().shapes.size(), 1u);
    // The child's local offset of 0.2 has to survive as the shape's offset inside the parent's
    // body.
    EXPECT_NEAR(body.BuiltDesc().shapes[0].position.x, 0.2f, 1e-5f);
}

TEST_F(RigidBodyTest, ADynamicBodyFallsAndItsTransformFollowsAKinematicOneFollowsItsTransform) {
    Floor();
    auto& falling = scene.CreateObject("Falling");
    falling.transform().SetPosition({0.0f, 2.0f, 0.0f});
    falling.AddComponent<Collider>(std::vector<ShapeDesc>{Ball(0.3f)});
    falling.AddComponent<RigidBody>(BodyDesc{});
    auto& carried = scene.CreateObject("Carried");
    carried.transform().SetPosition({2.0f, 2.0f, 0.0f});
    carried.AddComponent<Collider>(std::vector<ShapeDesc>{Ball(0.3f)});
    BodyDesc kinematic;
    kinematic.kinematic = true;
    auto& carriedBody = carried.AddComponent<RigidBody>(kinematic);
    // Two seconds, for a drop of 1.7 from y = 2.0 until the centre rests one radius, 0.3, above
    // the floor.
    Frames(120);
    EXPECT_NEAR(falling.transform().Position().y, 0.3f, 0.05f);
    carried.transform().SetPosition({2.0f, 4.0f, 1.0f});
    Frames(2);
    EXPECT_NEAR(carriedBody.Body()->Position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(carriedBody.Body()->Position().z, 1.0f, 1e-4f);
}

TEST_F(RigidBodyTest, ADeactivatedBodyLeavesTheWorldAndComesBackWhereItsTransformIs) {
    auto& object = scene.CreateObject("Ball");
    object.AddComponent<Collider>(std::vector<ShapeDesc>{Ball(0.3f)});
    auto& body = object.AddComponent<RigidBody>(BodyDesc{});
    EXPECT_EQ(scene.Physics().World().BodyCount(), 1);
    object.SetActive(false);
    EXPECT_EQ(scene.Physics().World().BodyCount(), 0);
    // Moved while out of the world, so the height of 5 checked below can only come from the
    // transform on the way back in.
    object.transform().SetPosition({1.0f, 5.0f, 0.0f});
    object.SetActive(true);
    EXPECT_EQ(scene.Physics().World().BodyCount(), 1);
    EXPECT_NEAR(body.Body()->Position().y, 5.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
