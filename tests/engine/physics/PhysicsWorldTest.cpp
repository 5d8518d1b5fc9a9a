/*
 * Checks PhysicsWorld through its public calls: resting and freezing, kinematic and trigger
 * bodies, layers, fixed stepping, raycasts, contact events and waking. Most tests share a fixture
 * that owns the world, adds a floor with its top at y = 0 and runs whole steps for a given time.
 * Bodies are described by a BodyDesc, created, stepped, and then compared with positions worked
 * out by hand. PairLog hooks the world's four callbacks to record events by pair, so it has to be
 * attached before the touches a test wants to see.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr float kStep = PhysicsWorld::kFixedStep;
constexpr uint32_t kFloorLayer = 1u << 0;
constexpr uint32_t kItemLayer = 1u << 1;

// The radius fills all three size components; the position is the shape's offset inside the body,
// not a place in the world.
ShapeDesc Sphere(float radius, glm::vec3 position = glm::vec3(0.0f)) {
    return ShapeDesc{ShapeKind::Sphere, glm::vec3(radius), position};
}

ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 position = glm::vec3(0.0f)) {
    return ShapeDesc{ShapeKind::Box, halfExtents, position};
}

// A freezable body on the item layer with a single shape. Tests that need a kinematic body or a
// trigger change the description before creating it.
BodyDesc Item(ShapeDesc shape, glm::vec3 position) {
    BodyDesc desc;
    desc.shapes = {shape};
    desc.freezable = true;
    desc.layer = kItemLayer;
    desc.position = position;
    return desc;
}

// Every begin and end callback, per pair, in the order they came.
class PairLog {
public:
    // Replaces whatever callbacks the world had. They capture this log's address, so the world
    // must not report anything once the log is gone.
    void Attach(PhysicsWorld& world) {
        world.onContactBegin = [this](PhysicsBody* a, PhysicsBody* b) { Add("contact+", a, b); };
        world.onContactEnd = [this](PhysicsBody* a, PhysicsBody* b) { Add("contact-", a, b); };
        world.onTriggerBegin = [this](PhysicsBody* a, PhysicsBody* b) { Add("trigger+", a, b); };
        world.onTriggerEnd = [this](PhysicsBody* a, PhysicsBody* b) { Add("trigger-", a, b); };
    }
    // The order of the pair matters, since (a, b) and (b, a) are different keys. The tests ask for
    // contacts with the earlier created body first and for trigger events with the trigger first.
    // A pair without events gives an empty list.
    std::vector<std::string> Of(PhysicsBody* a, PhysicsBody* b) const {
        auto it = _events.find({a, b});
        return it == _events.end() ? std::vector<std::string>{} : it->second;
    }
    // Counts events under every key, so a report for an unexpected pair, or for a known pair in
    // the other order, shows up here.
    int Total() const {
        int total = 0;
        for (const auto& [pair, events] : _events) {
            total += static_cast<int>(events.size());
        }
        return total;
    }

private:
    void Add(const char* what, PhysicsBody* a, PhysicsBody* b) { _events[{a, b}].push_back(what); }
    std::map<std::pair<PhysicsBody*, PhysicsBody*>, std::vector<std::string>> _events;
};

using Events = std::vector<std::string>;

class PhysicsWorldTest : public ::testing::Test {
protected:
    // A static slab whose top is y = 0.
    PhysicsBody* AddFloor() {
        BodyDesc desc;
        // Half a unit thick on each side of its centre, which lies at -0.5, so the top comes out
        // at -0.5 + 0.5 = 0.
        desc.shapes = {Box(glm::vec3(20.0f, 0.5f, 20.0f))};
        desc.isStatic = true;
        desc.layer = kFloorLayer;
        desc.position = glm::vec3(0.0f, -0.5f, 0.0f);
        return world.CreateBody(desc);
    }

    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step, so a product just under a whole
        // number does not lose one. Run(0.1f) makes 6 steps and Run(2.5f) makes 150.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step(kStep);
        }
    }

    PhysicsWorld world;
};

// One shape dropped in a given rotation, with the height at which its body should stop. The name
// also becomes the test's suffix, so it has to be unique and contain only characters GoogleTest
// accepts.
struct RestCase {
    const char* name;
    ShapeDesc shape;
    glm::quat rotation;
    float restHeight;  // of the body's origin
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const RestCase& c, std::ostream* out) {
    *out << c.name;
}

class RestOnFloorTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestOnFloorTest, ComesToRestOnTheFloorAndFreezes) {
    const RestCase& c = GetParam();
    AddFloor();
    // Starts clear of the floor and off the origin, so the shape has to fall and land, and a body
    // pulled to the origin would be noticed.
    BodyDesc desc = Item(c.shape, glm::vec3(0.3f, 2.0f, -0.2f));
    desc.rotation = c.rotation;
    PhysicsBody* body = world.CreateBody(desc);

    Run(3.0f);

    EXPECT_NEAR(body->Position().y, c.restHeight, 0.02f);
    EXPECT_NEAR(body->Position().x, 0.3f, 0.25f);  // landing flat, an edge may rock it a little
    EXPECT_TRUE(body->IsFrozen());
    EXPECT_EQ(world.AwakeCount(), 0);
    EXPECT_EQ(world.FrozenCount(), 1);
    // Exactly zero and not merely small: a frozen body must report no leftover speed.
    EXPECT_EQ(glm::length(body->LinearVelocity()), 0.0f);
}

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
// A quarter turn about Z lays the shape's Y axis along X. A cylinder of radius 0.3 and half height
// 0.4 then rests at 0.3 instead of 0.4.
const glm::quat kOnItsSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));

// The rest height is the distance from the body's origin down to its lowest point. The upright box
// gives its half height 0.3, the capsule on its side its radius 0.25, and the cone its half height
// 0.35, as its origin lies midway between base and tip. The offset ball gives 0.3 + 0.6 = 0.9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestOnFloorTest,
    ::testing::Values(
        RestCase{"Sphere", Sphere(0.5f), kUpright, 0.5f},
        RestCase{"Box", Box(glm::vec3(0.4f, 0.3f, 0.2f)), kUpright, 0.3f},
        RestCase{"CylinderUpright", {ShapeKind::Cylinder, glm::vec3(0.3f, 0.4f, 0.0f)}, kUpright, 0.4f},
        RestCase{"CylinderOnItsSide", {ShapeKind::Cylinder, glm::vec3(0.3f, 0.4f, 0.0f)}, kOnItsSide, 0.3f},
        RestCase{"CapsuleOnItsSide", {ShapeKind::Capsule, glm::vec3(0.25f, 0.2f, 0.0f)}, kOnItsSide, 0.25f},
        RestCase{"ConeOnItsBase", {ShapeKind::Cone, glm::vec3(0.4f, 0.35f, 0.0f)}, kUpright, 0.35f},
        // The origin sits 0.6 above the ball's centre: the pose is the body's, not the ball's.
        RestCase{"OffsetBall", Sphere(0.3f, glm::vec3(0.0f, -0.6f, 0.0f)), kUpright, 0.9f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsWorldTest, CompoundKeepsTheBodyPoseItWasGiven) {
    BodyDesc desc;
    // The ball on top makes the shape lopsided, so its centre of mass is not the body's origin.
    // The pose read back must still be that of the origin.
    desc.shapes = {Box(glm::vec3(0.3f, 0.2f, 0.3f)), Sphere(0.25f, glm::vec3(0.0f, 0.45f, 0.0f))};
    desc.position = glm::vec3(1.0f, 2.0f, 3.0f);
    desc.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Kinematic, so gravity cannot move it between creation and the checks.
    desc.kinematic = true;
    PhysicsBody* body = world.CreateBody(desc);

    EXPECT_NEAR(glm::distance(body->Position(), desc.position), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute value accepts either
    // sign.
    EXPECT_NEAR(std::abs(glm::dot(body->Rotation(), desc.rotation)), 1.0f, 1e-5f);
    // Turned a quarter about Z, the ball on top points to -X: the bounds reach 0.7 that way.
    glm::vec3 min, max;
    body->GetAabb(min, max);
    EXPECT_NEAR(min.x, 1.0f - 0.7f, 0.01f);
    // On the other side only the box counts: its half height 0.2 now lies along X. Its half width
    // 0.3 points up and reaches past the ball's radius 0.25, which gives the 0.3 in the next
    // check.
    EXPECT_NEAR(max.x, 1.0f + 0.2f, 0.01f);
    EXPECT_NEAR(max.y, 2.0f + 0.3f, 0.01f);
}

TEST_F(PhysicsWorldTest, ScaledBoxRestsAtItsNewSize) {
    AddFloor();
    PhysicsBody* body = world.CreateBody(Item(Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.5f, 0.0f)));
    Run(1.0f);
    ASSERT_TRUE(body->IsFrozen());

    // The half size grows from 0.5 to 1.0 while the centre stays at about 0.5, so the box is now
    // sunk half a unit into the floor. Scaling has to unfreeze it, or it would stay stuck there;
    // it is then pushed up to rest at 1.0 with its top at 2.0.
    body->SetScale(glm::vec3(2.0f));
    EXPECT_FALSE(body->IsFrozen());
    glm::vec3 min, max;
    body->GetAabb(min, max);
    EXPECT_NEAR(max.x - min.x, 2.0f, 0.01f);
    Run(2.0f);

    EXPECT_NEAR(body->Position().y, 1.0f, 0.03f);
    // The mask holds only the item layer, so the floor cannot be what the ray reports.
    auto hit = world.Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f, kItemLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2.0f, 0.03f);
}

TEST_F(PhysicsWorldTest, ReleasedKinematicFallsUnderGravityFromWhereItIs) {
    AddFloor();
    BodyDesc desc = Item(Sphere(0.3f), glm::vec3(0.0f, 4.0f, 0.0f));
    desc.kinematic = true;
    desc.trigger = true;
    PhysicsBody* body = world.CreateBody(desc);
    // Carried up and sideways for a while: gravity does nothing to it.
    for (int i = 1; i <= 30; ++i) {
        // After 30 steps of 0.05 the body is at x = 1.5 and y = 4.0 + 1.5 = 5.5, the start of the
        // fall below.
        body->SetPose(glm::vec3(0.05f * static_cast<float>(i), 4.0f + 0.05f * static_cast<float>(i), 0.0f),
                      glm::quat(1, 0, 0, 0));
        world.Step(kStep);
    }
    EXPECT_NEAR(body->Position().y, 5.5f, 1e-5f);
    // A kinematic body does not count as awake, even while it is being moved.
    EXPECT_EQ(world.AwakeCount(), 0);

    // Letting go must wake the body at once, before any step, or it would hang in the air.
    body->SetKinematic(false);
    body->SetTrigger(false);
    EXPECT_TRUE(body->IsAwake());
    Run(0.5f);

    // Free fall from rest for 30 steps: g dt^2 30 * 31 / 2 = 1.27 down at 4.9 per second (Bullet's
    // integration runs a little ahead of the exact 1.23, the item damping takes a little back).
    EXPECT_NEAR(body->Position().y, 5.5f - 1.25f, 0.03f);
    EXPECT_NEAR(body->LinearVelocity().y, -4.9f, 0.15f);
    // The carrying moved it sideways by 0.05 a step, which is 3 units per second. None of that may
    // remain as speed after the release, so x has to stay at 1.5.
    EXPECT_NEAR(body->Position().x, 1.5f, 1e-4f);
    Run(2.5f);
    EXPECT_NEAR(body->Position().y, 0.3f, 0.02f);
    EXPECT_TRUE(body->IsFrozen());
}

// The same sweep with and without contact response, and whether the ball should have been moved by
// it.
struct SweepCase {
    const char* name;
    bool trigger;
    bool pushed;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

class KinematicSweepTest : public PhysicsWorldTest, public ::testing::WithParamInterface<SweepCase> {};

// A kinematic body pushes what it runs into; a kinematic trigger passes through without a touch.
TEST_P(KinematicSweepTest, PushesOnlyWithContactResponse) {
    AddFloor();
    PhysicsBody* ball = world.CreateBody(Item(Sphere(0.3f), glm::vec3(0.0f, 0.3f, 0.0f)));
    Run(1.0f);
    ASSERT_TRUE(ball->IsFrozen());
    BodyDesc desc;
    desc.shapes = {Box(glm::vec3(0.3f))};
    desc.kinematic = true;
    desc.trigger = GetParam().trigger;
    desc.position = glm::vec3(-2.0f, 0.3f, 0.0f);
    PhysicsBody* pusher = world.CreateBody(desc);

    for (int i = 1; i <= 60; ++i) {
        // The box travels from x = -2 to -2 + 60 * 0.05 = 1. Both half sizes are 0.3, so it
        // reaches the ball at x = -0.6, in step 28, and then has to wake the frozen ball to push
        // it.
        pusher->SetPose(glm::vec3(-2.0f + 0.05f * static_cast<float>(i), 0.3f, 0.0f), glm::quat(1, 0, 0, 0));
        world.Step(kStep);
    }

    // A pushed ball ends ahead of the box, beyond x = 1, while an untouched one stays near 0, so
    // 0.5 tells them apart clearly.
    bool moved = ball->Position().x > 0.5f;
    EXPECT_EQ(moved, GetParam().pushed) << "ball at x = " << ball->Position().x;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KinematicSweepTest,
                         ::testing::Values(SweepCase{"Solid", false, true},
                                           SweepCase{"Trigger", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsWorldTest, FastBodyLandingOnAFrozenOneWakesIt) {
    PhysicsBody* floor = AddFloor();
    PhysicsBody* below = world.CreateBody(Item(Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.5f, 0.0f)));
    Run(1.0f);
    ASSERT_TRUE(below->IsFrozen());
    // Attached once the box is at rest, so the start of its touch with the floor is not in the
    // log. Any later event for that pair would mean the touch was broken or begun anew.
    PairLog log;
    log.Attach(world);

    // The ball's underside starts at 2.7 and the box's top is at 1.0. Falling 1.7 takes about 0.59
    // s, or 36 steps, well within the 60 the loop allows.
    PhysicsBody* ball = world.CreateBody(Item(Sphere(0.3f), glm::vec3(0.2f, 3.0f, 0.0f)));
    bool woke = false;
    for (int i = 0; i < 60 && !woke; ++i) {
        world.Step(kStep);
        woke = !below->IsFrozen();
    }
    EXPECT_TRUE(woke);
    Run(2.0f);
    EXPECT_EQ(log.Of(below, ball), Events({"contact+"}));
    // Waking while contacts are read must not break the frozen body's other touches.
    EXPECT_TRUE(log.Of(floor, below).empty());
    EXPECT_TRUE(below->IsFrozen() && ball->IsFrozen());
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollidePassThrough) {
    AddFloor();
    BodyDesc blocked = Item(Sphere(0.3f), glm::vec3(-1.0f, 1.0f, 0.0f));
    BodyDesc ghost = Item(Sphere(0.3f), glm::vec3(1.0f, 1.0f, 0.0f));
    // Only the ghost leaves the floor out; the floor's own description is unchanged. An exclusion
    // on one side must be enough to stop the pair from colliding.
    ghost.collidesWith = ~kFloorLayer;
    PhysicsBody* a = world.CreateBody(blocked);
    PhysicsBody* b = world.CreateBody(ghost);
    Run(1.0f);
    EXPECT_NEAR(a->Position().y, 0.3f, 0.02f);
    // A second of free fall is nearly 5 units, from 1.0 to about -3.9, so -2 leaves plenty of
    // room.
    EXPECT_LT(b->Position().y, -2.0f);
}

// The times handed to Step one after another, and the number of fixed steps the world should have
// run after all of them.
struct FrameCase {
    std::vector<float> frames;
    int64_t steps;
};

// Shows each time as a multiple of a sixtieth of a second, which is easier to read than raw
// seconds.
void PrintTo(const FrameCase& c, std::ostream* out) {
    for (float frame : c.frames) {
        *out << frame * 60.0f << " steps, ";
    }
    *out << c.steps << " run";
}

class StepAccumulationTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StepAccumulationTest, RunsFixedStepsForTheTimeGiven) {
    PhysicsWorld world;
    for (float frame : GetParam().frames) {
        world.Step(frame);
    }
    EXPECT_EQ(world.StepCount(), GetParam().steps);
}

// Time short of a full step is kept for the next call: two halves make one step, and 2.5 followed
// by 0.5 runs two and then one. A lone third runs none. After the long frame the surplus is gone,
// so one more step gives 3 + 1 = 4. Zero and negative times run nothing.
INSTANTIATE_TEST_SUITE_P(Frames, StepAccumulationTest,
                         ::testing::Values(FrameCase{{kStep}, 1}, FrameCase{{kStep, kStep, kStep}, 3},
                                           FrameCase{{kStep / 2, kStep / 2}, 1}, FrameCase{{kStep / 3}, 0},
                                           FrameCase{{2.5f * kStep, 0.5f * kStep}, 3},
                                           // A long frame runs at most three steps and drops the rest.
                                           FrameCase{{1.0f}, 3}, FrameCase{{1.0f, kStep}, 4},
                                           FrameCase{{0.0f, -1.0f}, 0}));

// Three balls along +X on three layers, and a trigger in front of them on a fourth.
class RaycastTest : public PhysicsWorldTest {
protected:
    // The balls sit at x = 2, 4 and 6 with radius 0.5, so a ray from the origin meets them at 1.5,
    // 3.5 and 5.5. The trigger's near face is at 1.0 - 0.25 = 0.75. Ball i has layer bit i and the
    // trigger bit 3. No floor is needed, as kinematic and static bodies do not fall.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            BodyDesc desc = Item(Sphere(0.5f), glm::vec3(2.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
            desc.layer = 1u << i;
            desc.kinematic = true;
            balls[i] = world.CreateBody(desc);
        }
        BodyDesc zone;
        zone.shapes = {Box(glm::vec3(0.25f, 1.0f, 1.0f))};
        zone.isStatic = true;
        zone.trigger = true;
        zone.layer = 1u << 3;
        zone.position = glm::vec3(1.0f, 0.0f, 0.0f);
        trigger = world.CreateBody(zone);
    }

    PhysicsBody* balls[3] = {};
    PhysicsBody* trigger = nullptr;
};

// A mask and a reach, with the body that should be hit first and how far away its surface is.
struct RayCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    int hitBall;  // -1: none, 3: the trigger
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheNearestBodyInTheMask) {
    const RayCase& c = GetParam();
    // Not normalised on purpose.
    auto hit = world.Raycast(glm::vec3(0.0f), glm::vec3(3.0f, 0.0f, 0.0f), c.maxDistance, c.mask);
    // The expected misses end here, because the checks below read the hit.
    if (c.hitBall < 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, c.hitBall == 3 ? trigger : balls[c.hitBall]);
    // Measured in world units, not in lengths of the direction given. With a direction 3 long, the
    // first ball at 1.5 would otherwise come out as 0.5.
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along X, so the hit point's x equals the distance.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    // The normal points out of the body that was hit, back toward the start of the ray.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// Each mask bit lets one layer through, so clearing bits from the front uncovers the next body
// behind. The last ball's surface is at 5.5: a reach of 5.0 misses it and 5.6 finds it. The mask
// 0b10000 matches a layer that no body here uses.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastCaseTest,
                         ::testing::Values(RayCase{"Everything", 0xFFFFFFFF, 100.0f, 3, 0.75f},
                                           RayCase{"TriggerMaskedOut", 0b0111, 100.0f, 0, 1.5f},
                                           RayCase{"FirstMaskedOut", 0b0110, 100.0f, 1, 3.5f},
                                           RayCase{"OnlyTheLast", 0b0100, 100.0f, 2, 5.5f},
                                           RayCase{"LastBeyondReach", 0b0100, 5.0f, -1, 0.0f},
                                           RayCase{"JustInReach", 0b0100, 5.6f, 2, 5.5f},
                                           RayCase{"NoLayer", 0b10000, 100.0f, -1, 0.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A zero vector cannot be normalised, so this has to end as a plain miss, even with every layer
// allowed.
TEST_F(RaycastTest, ZeroDirectionHitsNothing) {
    EXPECT_FALSE(world.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), 100.0f, 0xFFFFFFFF).has_value());
}

TEST_F(PhysicsWorldTest, RaycastHitsFrozenBodies) {
    AddFloor();
    PhysicsBody* ball = world.CreateBody(Item(Sphere(0.5f), glm::vec3(0.0f, 0.5f, 0.0f)));
    Run(1.0f);
    // The ray is only meaningful once the ball has frozen; freezing must not take a body out of
    // raycasts.
    ASSERT_TRUE(ball->IsFrozen());
    auto hit = world.Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f, kItemLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ball);
    // From y = 5 down to the ball's top at 0.5 + 0.5 = 1.0 makes 4.
    EXPECT_NEAR(hit->distance, 4.0f, 0.02f);
}

TEST_F(PhysicsWorldTest, ContactBeginsOnceAndEndsOncePerTouch) {
    PairLog log;
    log.Attach(world);
    PhysicsBody* floor = AddFloor();
    PhysicsBody* ball = world.CreateBody(Item(Sphere(0.3f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Run(2.0f);
    EXPECT_EQ(log.Of(floor, ball), Events({"contact+"}));

    // By now the ball rests on the floor, so moving it away by hand has to end the touch.
    ball->SetPose(glm::vec3(0.0f, 1.5f, 0.0f), glm::quat(1, 0, 0, 0));
    // Six steps let the ball drop only about 0.06, far too little to reach the floor again, so
    // only the end can be reported here.
    Run(0.1f);
    EXPECT_EQ(log.Of(floor, ball), Events({"contact+", "contact-"}));
    Run(2.0f);
    EXPECT_EQ(log.Of(floor, ball), Events({"contact+", "contact-", "contact+"}));
    // Shows that no other pair, and not this pair in the other order, was reported.
    EXPECT_EQ(log.Total(), 3);
}

TEST_F(PhysicsWorldTest, TriggerReportsWhatPassesThroughIt) {
    PairLog log;
    log.Attach(world);
    PhysicsBody* floor = AddFloor();
    BodyDesc zone;
    zone.shapes = {Box(glm::vec3(1.0f, 0.25f, 1.0f))};
    zone.isStatic = true;
    zone.trigger = true;
    zone.position = glm::vec3(0.0f, 2.0f, 0.0f);
    PhysicsBody* trigger = world.CreateBody(zone);
    // Carried at z = 0.5 while the other ball falls at z = 0. Their radii add up to 0.4, so the
    // two never touch and add no events of their own.
    BodyDesc carriedDesc = Item(Sphere(0.2f), glm::vec3(-3.0f, 2.0f, 0.5f));
    carriedDesc.kinematic = true;
    PhysicsBody* carried = world.CreateBody(carriedDesc);
    PhysicsBody* dropped = world.CreateBody(Item(Sphere(0.2f), glm::vec3(0.0f, 4.0f, 0.0f)));

    for (int i = 1; i <= 120; ++i) {
        // Moves from x = -3 to 3 in 120 steps, through the zone between -1 and 1, so it both
        // enters and leaves.
        carried->SetPose(glm::vec3(-3.0f + 0.05f * static_cast<float>(i), 2.0f, 0.5f), glm::quat(1, 0, 0, 0));
        world.Step(kStep);
    }

    EXPECT_EQ(log.Of(trigger, carried), Events({"trigger+", "trigger-"}));
    EXPECT_EQ(log.Of(trigger, dropped), Events({"trigger+", "trigger-"}));
    EXPECT_EQ(log.Of(floor, dropped), Events({"contact+"}));
    EXPECT_NEAR(dropped->Position().y, 0.2f, 0.02f);  // the trigger did not hold it up
    // Two events for each ball at the trigger and one landing on the floor: 2 + 2 + 1 = 5.
    EXPECT_EQ(log.Total(), 5);
}

TEST_F(PhysicsWorldTest, TurningATouchingBodyIntoATriggerChangesThePairsKind) {
    PairLog log;
    log.Attach(world);
    PhysicsBody* floor = AddFloor();
    BodyDesc desc;
    desc.shapes = {Box(glm::vec3(0.5f))};
    desc.kinematic = true;
    desc.position = glm::vec3(0.0f, 0.45f, 0.0f);  // sunk into the floor a little
    PhysicsBody* block = world.CreateBody(desc);
    Run(0.2f);
    // Nothing moves here, yet the pair changes kind: its contact has to end and a trigger touch
    // has to begin. Lifting the block afterwards ends the trigger touch.
    block->SetTrigger(true);
    Run(0.2f);
    block->SetPose(glm::vec3(0.0f, 3.0f, 0.0f), glm::quat(1, 0, 0, 0));
    Run(0.2f);

    EXPECT_EQ(log.Of(floor, block), Events({"contact+", "contact-"}));
    // The same two bodies in the other order, because trigger events name the trigger first.
    EXPECT_EQ(log.Of(block, floor), Events({"trigger+", "trigger-"}));
}

TEST_F(PhysicsWorldTest, BodiesCanBeDestroyedFromInsideCallbacks) {
    PhysicsBody* floor = AddFloor();
    std::set<PhysicsBody*> destroyed;
    int reportsOfDestroyed = 0;
    world.onContactBegin = [&](PhysicsBody* a, PhysicsBody* b) {
        // Counts any report that names a body already destroyed. Pointers are only compared here,
        // not followed, so a stale one can be looked up.
        if (destroyed.count(a) || destroyed.count(b)) {
            ++reportsOfDestroyed;
        }
        // Picks the body that is not the floor. When two balls touch, it takes the first of the
        // pair.
        PhysicsBody* other = a == floor ? b : a;
        // A body must be destroyed only once, even if several pairs of the same step name it.
        if (!destroyed.count(other)) {
            destroyed.insert(other);
            world.DestroyBody(other);
        }
    };
    world.onContactEnd = [&](PhysicsBody* a, PhysicsBody* b) {
        if (destroyed.count(a) || destroyed.count(b)) {
            ++reportsOfDestroyed;
        }
    };
    // A stack of balls touching each other from the start, and the floor under the lowest: one step
    // reports several pairs that name the same ball.
    for (int i = 0; i < 6; ++i) {
        // The centres are 0.49 apart and the radii add up to 0.5, so neighbours overlap by 0.01.
        // The lowest centre at 0.24 overlaps the floor by the same amount.
        world.CreateBody(Item(Sphere(0.25f), glm::vec3(0.0f, 0.24f + 0.49f * static_cast<float>(i), 0.0f)));
    }
    Run(3.0f);

    EXPECT_EQ(reportsOfDestroyed, 0);
    // Only the floor is left. A ball that survives the first reports falls and is destroyed at its
    // next touch, for which the 3 s leave time.
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(destroyed.size(), 6u);
}

TEST_F(PhysicsWorldTest, RemovingABodyWakesWhatRestsOnIt) {
    AddFloor();
    PhysicsBody* bottom = world.CreateBody(Item(Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.5f, 0.0f)));
    // The lower box ends at 1.0 and this one has half size 0.4, so 1.4 sets it exactly on top. The
    // third box stands 3 units away as the control that must not wake.
    PhysicsBody* top = world.CreateBody(Item(Box(glm::vec3(0.4f)), glm::vec3(0.0f, 1.4f, 0.0f)));
    PhysicsBody* aside = world.CreateBody(Item(Box(glm::vec3(0.4f)), glm::vec3(3.0f, 0.4f, 0.0f)));
    Run(1.5f);
    ASSERT_EQ(world.FrozenCount(), 3);

    // Wakes the neighbours but not the body itself, so bottom stays frozen while top does not.
    world.WakeAround(bottom);
    EXPECT_FALSE(top->IsFrozen());
    EXPECT_TRUE(bottom->IsFrozen());
    EXPECT_TRUE(aside->IsFrozen());
    Run(0.5f);
    // The heap has to be frozen again first, or the checks below could not tell what the removal
    // woke.
    ASSERT_EQ(world.FrozenCount(), 3);

    world.DestroyBody(bottom);
    EXPECT_FALSE(top->IsFrozen());
    EXPECT_TRUE(aside->IsFrozen());
    // Only the box that lost its support is awake. It then falls from 1.4 to its own half size,
    // 0.4.
    EXPECT_EQ(world.AwakeCount(), 1);
    Run(1.5f);
    EXPECT_NEAR(top->Position().y, 0.4f, 0.02f);
    EXPECT_TRUE(top->IsFrozen());
}

TEST_F(PhysicsWorldTest, FrozenTouchesLastWhileOtherBodiesMove) {
    PairLog log;
    log.Attach(world);
    PhysicsBody* floor = AddFloor();
    PhysicsBody* bottom = world.CreateBody(Item(Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.5f, 0.0f)));
    PhysicsBody* top = world.CreateBody(Item(Box(glm::vec3(0.4f)), glm::vec3(0.0f, 1.4f, 0.0f)));
    Run(1.5f);
    ASSERT_EQ(world.FrozenCount(), 2);

    // Dropped 4 units away from the stack, so the world has a moving body while the other two stay
    // frozen. Their touches must be neither ended nor reported again because of it.
    PhysicsBody* ball = world.CreateBody(Item(Sphere(0.3f), glm::vec3(4.0f, 2.0f, 0.0f)));
    Run(2.0f);
    EXPECT_EQ(log.Of(floor, bottom), Events({"contact+"}));
    EXPECT_EQ(log.Of(bottom, top), Events({"contact+"}));
    EXPECT_EQ(log.Of(floor, ball), Events({"contact+"}));

    // Puts the box straight down at its resting height beside the stack. That ends one touch and
    // begins another, while the lower box keeps its touch with the floor.
    top->SetPose(glm::vec3(-3.0f, 0.4f, 0.0f), glm::quat(1, 0, 0, 0));
    Run(0.5f);
    EXPECT_EQ(log.Of(bottom, top), Events({"contact+", "contact-"}));
    EXPECT_EQ(log.Of(floor, top), Events({"contact+"}));
    EXPECT_EQ(log.Of(floor, bottom), Events({"contact+"}));
}

TEST_F(PhysicsWorldTest, GravityCanChange) {
    // Not an item: the item damping holds a body that starts slower than 0.1 per step.
    BodyDesc desc;
    desc.shapes = {Sphere(0.3f)};
    PhysicsBody* ball = world.CreateBody(desc);
    world.SetGravity(glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(world.Gravity(), glm::vec3(0.0f, 2.0f, 0.0f));
    Run(1.0f);
    // An acceleration of 2 for one second gives 0.5 * 2 * 1 = 1.0 upward, so 0.9 leaves a little
    // for damping.
    EXPECT_GT(ball->Position().y, 0.9f);
}

TEST_F(PhysicsWorldTest, BodyWithoutShapesStillWorks) {
    // Has to exist before the body is created, since the warning is logged during CreateBody.
    LogCapture capture;
    BodyDesc desc;
    desc.position = glm::vec3(0.0f, 1.0f, 0.0f);
    PhysicsBody* body = world.CreateBody(desc);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "without shapes"));
    Run(0.5f);
    // Without any shape the body still has to be simulated: gravity pulls it below its starting
    // height.
    EXPECT_LT(body->Position().y, 1.0f);
}

}  // namespace
}  // namespace engine
