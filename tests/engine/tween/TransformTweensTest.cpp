/*
 * Checks the ready-made tweens for a Transform: moves, scales, rotations, jumps, paths, punches
 * and shakes, plus a fade that works on a plain float. A test creates tweens on the fixture's
 * engine, advances it by hand in fixed steps and reads the transform between them. Values on the
 * way are compared with a tolerance, while end values are mostly compared exactly, because a
 * finished tween must leave the value asked for and not one with rounding in it. Most tests set a
 * linear ease where they check the middle, so that half the time means half the way.
 */
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

class TransformTweensTest : public testing::Test {
protected:
    // Passes the same time as game time and as real time. With the default step, four frames make
    // one second.
    void Step(int frames, float seconds = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            engine.Update(seconds, seconds);
        }
    }
    // Position after each of `frames` steps.
    std::vector<glm::vec3> Trace(const Transform& t, int frames, float seconds) {
        std::vector<glm::vec3> trace;
        for (int i = 0; i < frames; ++i) {
            Step(1, seconds);
            trace.push_back(t.LocalPosition());
        }
        return trace;
    }

    // Game time and real time stand still until a test calls Step, so results do not depend on the
    // speed of the machine.
    TweenEngine engine;
    Transform transform;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: quaternions q and -q are one rotation.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // tolerance still accepts a difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(TransformTweensTest, MoveGoesToAWorldPositionUnderAParent) {
    Transform parent;
    parent.SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    parent.SetLocalScale(glm::vec3(2.0f));
    transform.SetParent(&parent);
    // The parent maps local to world as 10 + 2 * local on x. The world start is therefore (10, 0,
    // 0), halfway is (12, 2, 0), and the end at (14, 4, 0) is (2, 2, 0) in local terms.
    DoMove(engine, transform, glm::vec3(14.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(transform.Position(), glm::vec3(12.0f, 2.0f, 0.0f));
    Step(2);
    ExpectNear(transform.Position(), glm::vec3(14.0f, 4.0f, 0.0f));
    ExpectNear(transform.LocalPosition(), glm::vec3(2.0f, 2.0f, 0.0f));
}

TEST_F(TransformTweensTest, LocalMoveAndScaleLandExactly) {
    transform.SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    DoLocalMove(engine, transform, glm::vec3(-1.0f, 0.5f, 7.0f), 1.0f).SetEase(Ease::InOutCubic);
    DoScale(engine, transform, 0.3f, 1.0f).SetEase(Ease::OutBack);
    Step(2);
    ExpectNear(transform.LocalPosition(), glm::vec3(0.0f, 1.25f, 5.0f));
    // OutBack at 0.5 is about 1.088, so the scale is near 1 - 0.7 * 1.088 = 0.239, already below
    // its goal of 0.3.
    EXPECT_NEAR(transform.LocalScale().x, 1.0f - 0.7f * Evaluate(Ease::OutBack, 0.5f), 1e-5f);
    EXPECT_LT(transform.LocalScale().x, 0.3f);  // overshoots on the way
    // Runs to 1.1 seconds, past the end of both tweens. The surplus time must not carry the values
    // beyond their goals.
    Step(2, 0.3f);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(-1.0f, 0.5f, 7.0f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.3f));
}

TEST_F(TransformTweensTest, ScaleByVectorAndRelative) {
    transform.SetLocalScale(glm::vec3(1.0f, 2.0f, 3.0f));
    // The vector is added to the starting scale per axis: (1, 2, 3) + (1, -1, 0.5) = (2, 1, 3.5).
    // No ease is set, as just the end is checked.
    DoScale(engine, transform, glm::vec3(1.0f, -1.0f, 0.5f), 0.5f).SetRelative();
    Step(2);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f, 1.0f, 3.5f));
}

TEST_F(TransformTweensTest, RotateTakesTheShortWayRound) {
    transform.SetEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
    DoRotate(engine, transform, glm::vec3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Step(2);
    // From 10 to 270 the short way passes 320 (= -40), not 140.
    ExpectSameRotation(transform.Rotation(), Transform::FromEuler(glm::vec3(0.0f, -40.0f, 0.0f)));
    Step(2);
    // Compared exactly, sign included: turning the short way may flip a quaternion's sign on the
    // way, but the end has to be the one built from the given angles.
    EXPECT_EQ(transform.Rotation(), Transform::FromEuler(glm::vec3(0.0f, 270.0f, 0.0f)));
}

TEST_F(TransformTweensTest, RotateIsInTheWorldAndLocalRotateUnderTheParent) {
    Transform parent;
    parent.SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    transform.SetParent(&parent);
    Transform sibling;
    sibling.SetParent(&parent);
    // Both children get the same angles under a parent turned by 90 degrees. The first must show
    // them in its world rotation, the second in its local one, so mixing up the two spaces fails
    // one of the checks.
    DoRotate(engine, transform, glm::vec3(30.0f, 0.0f, 0.0f), 0.5f);
    DoLocalRotate(engine, sibling, glm::vec3(30.0f, 0.0f, 0.0f), 0.5f);
    Step(2);
    ExpectSameRotation(transform.Rotation(), Transform::FromEuler(glm::vec3(30.0f, 0.0f, 0.0f)));
    EXPECT_EQ(sibling.LocalRotation(), Transform::FromEuler(glm::vec3(30.0f, 0.0f, 0.0f)));
}

TEST_F(TransformTweensTest, RelativeRotateTurnsOnTopOfTheCurrentRotation) {
    transform.SetEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    // Both turns are about the y axis, so they simply add up: 45 + 90 = 135 degrees.
    DoRotate(engine, transform, glm::vec3(0.0f, 90.0f, 0.0f), 0.5f).SetRelative();
    Step(2);
    ExpectSameRotation(transform.Rotation(), Transform::FromEuler(glm::vec3(0.0f, 135.0f, 0.0f)));
}

TEST_F(TransformTweensTest, OneJumpPeaksJumpPowerAboveTheLineHalfway) {
    transform.SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // The hop adds 4 * u * (1 - u) * 5 to the straight line, where u is the progress. At u = 0.25
    // that is 3.75 on a line height of 1.5, at u = 0.5 it is the full 5 on a height of 2, and at
    // the end it is nothing.
    DoJump(engine, transform, glm::vec3(4.0f, 3.0f, -2.0f), 5.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(1);
    // A quarter of the way: 0.75 of the hop height above the line.
    ExpectNear(transform.Position(), glm::vec3(1.0f, 1.5f + 0.75f * 5.0f, -0.5f));
    Step(1);
    ExpectNear(transform.Position(), glm::vec3(2.0f, 2.0f + 5.0f, -1.0f));
    Step(2);
    EXPECT_EQ(transform.Position(), glm::vec3(4.0f, 3.0f, -2.0f));
}

TEST_F(TransformTweensTest, SeveralJumpsLandOnTheLineBetweenHops) {
    DoJump(engine, transform, glm::vec3(8.0f, 0.0f, 0.0f), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops share the second, so a step of a quarter second is half a hop. The samples
    // alternate between a peak and a landing.
    std::vector<glm::vec3> trace = Trace(transform, 4, 0.25f);
    ExpectNear(trace[0], glm::vec3(2.0f, 2.0f, 0.0f));
    ExpectNear(trace[1], glm::vec3(4.0f, 0.0f, 0.0f));
    ExpectNear(trace[2], glm::vec3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(trace[3], glm::vec3(8.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweensTest, JumpWithoutPowerIsAStraightMove) {
    // The line runs from (0, 0, 0) to (8, 4, 0), so y is half of x at any moment, even with three
    // hops asked for.
    DoJump(engine, transform, glm::vec3(8.0f, 4.0f, 0.0f), 0.0f, 3, 1.0f).SetEase(Ease::Linear);
    for (const glm::vec3& p : Trace(transform, 10, 0.1f)) {
        EXPECT_NEAR(p.y, p.x / 2.0f, 1e-5f);
    }
}

TEST_F(TransformTweensTest, ALinearPathVisitsEveryWaypointAtConstantSpeed) {
    transform.SetPosition(glm::vec3(0.0f));
    // Legs of length 1 and 3: a quarter of the time reaches the corner.
    DoPath(engine, transform, {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 3.0f, 0.0f)}, 4.0f);
    std::vector<glm::vec3> trace = Trace(transform, 16, 0.25f);
    ExpectNear(trace[1], glm::vec3(0.5f, 0.0f, 0.0f));
    ExpectNear(trace[3], glm::vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(trace[9], glm::vec3(1.0f, 1.5f, 0.0f));
    EXPECT_EQ(trace[15], glm::vec3(1.0f, 3.0f, 0.0f));
}

TEST_F(TransformTweensTest, ACurvedPathPassesThroughItsWaypointsAtEvenSpeed) {
    std::vector<glm::vec3> waypoints = {glm::vec3(2.0f, 1.0f, 0.0f), glm::vec3(3.0f, -2.0f, 1.0f),
                                        glm::vec3(6.0f, 0.0f, 0.0f), glm::vec3(6.0f, 0.0f, 4.0f)};
    DoPath(engine, transform, waypoints, 2.0f, PathType::CatmullRom);
    const int frames = 400;
    std::vector<glm::vec3> trace = Trace(transform, frames, 2.0f / frames);
    EXPECT_EQ(trace.back(), waypoints.back());

    std::vector<float> stepLengths;
    // The transform starts at the origin, which makes the first step length count from the real
    // start.
    glm::vec3 previous(0.0f);
    for (const glm::vec3& p : trace) {
        stepLengths.push_back(glm::length(p - previous));
        previous = p;
    }
    auto [shortest, longest] = std::minmax_element(stepLengths.begin(), stepLengths.end());
    // A spline followed by its raw parameter would speed up and slow down between waypoints of
    // different spacing. Allowing 2 percent forces progress to be measured by distance along the
    // curve.
    EXPECT_LT(*longest / *shortest, 1.02f);
    for (const glm::vec3& waypoint : waypoints) {
        float closest = 1e9f;
        for (const glm::vec3& p : trace) {
            closest = std::min(closest, glm::length(p - waypoint));
        }
        // A sample need not fall exactly on a waypoint, but if the curve passes through it, some
        // sample lies less than one step away.
        EXPECT_LT(closest, *longest);
    }
}

TEST_F(TransformTweensTest, ARelativePathIsOffsetByTheStart) {
    transform.SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    // The waypoints are offsets from the start at (10, 0, 0), not from one another: the corner is
    // (10, 2, 0) and the end (12, 2, 0). Both legs are 2 long, so the corner comes at half the
    // time.
    DoPath(engine, transform, {glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(2.0f, 2.0f, 0.0f)}, 1.0f).SetRelative();
    std::vector<glm::vec3> trace = Trace(transform, 4, 0.25f);
    ExpectNear(trace[1], glm::vec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(trace[3], glm::vec3(12.0f, 2.0f, 0.0f));
}

TEST_F(TransformTweensTest, PunchesSwingBothWaysAndReturnExactlyToTheStart) {
    struct Case {
        float elasticity;
        bool swingsBack;
    };
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        transform.SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));
        // The last argument is the elasticity. With 1 the scale swings from 1.5 to well below 1,
        // with 0 it must not drop below the start at all. The punch has no y part, so y has to
        // stay exactly 2 throughout.
        DoPunchScale(engine, transform, glm::vec3(0.5f, 0.0f, 0.0f), 1.0f, 10, c.elasticity);
        float low = 1.0f;
        float high = 1.0f;
        for (int i = 0; i < 100; ++i) {
            Step(1, 0.01f);
            low = std::min(low, transform.LocalScale().x);
            high = std::max(high, transform.LocalScale().x);
            EXPECT_EQ(transform.LocalScale().y, 2.0f);
        }
        EXPECT_NEAR(high, 1.5f, 0.01f);
        if (c.swingsBack) {
            EXPECT_LT(low, 0.6f);
        } else {
            EXPECT_EQ(low, 1.0f);
        }
        EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f, 2.0f, 1.0f));
        // The next case starts another punch on the same transform, so the first one has to be
        // gone by now.
        EXPECT_FALSE(engine.IsTweening(&transform));
    }
}

TEST_F(TransformTweensTest, PositionAndRotationPunchesReturnExactlyToTheStart) {
    // These decimals have no exact float form. Adding an offset and taking it away again could
    // miss them by a rounding error, so the exact checks below need the start itself to be put
    // back.
    transform.SetLocalPosition(glm::vec3(0.1f, 0.2f, 0.3f));
    transform.SetLocalEulerAngles(glm::vec3(10.0f, 20.0f, 30.0f));
    glm::quat rotation = transform.LocalRotation();
    DoPunchPosition(engine, transform, glm::vec3(0.0f, 1.0f, 0.0f), 0.5f);
    DoPunchRotation(engine, transform, glm::vec3(0.0f, 0.0f, 25.0f), 0.5f, 6, 0.5f);
    // Half of both punches. The inequalities make sure that something moved, without which the
    // return to the start would prove nothing.
    Step(1);
    EXPECT_NE(transform.LocalPosition(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_NE(transform.LocalRotation(), rotation);
    Step(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(transform.LocalRotation(), rotation);
}

TEST_F(TransformTweensTest, ShakesStayWithinStrengthOnTheirAxesAndReturnExactly) {
    transform.SetLocalPosition(glm::vec3(1.0f, 1.0f, 1.0f));
    // The strength is given per axis, so with 0 on y that axis must not change by even a rounding
    // error. The last argument is the seed, fixed to make the run repeatable.
    DoShakePosition(engine, transform, 1.0f, glm::vec3(0.5f, 0.0f, 0.2f), 20, 90.0f, 7);
    float farthestX = 0.0f;
    for (const glm::vec3& p : Trace(transform, 50, 0.02f)) {
        EXPECT_LE(std::abs(p.x - 1.0f), 0.5f + 1e-5f);
        EXPECT_EQ(p.y, 1.0f);
        EXPECT_LE(std::abs(p.z - 1.0f), 0.2f + 1e-5f);
        farthestX = std::max(farthestX, std::abs(p.x - 1.0f));
    }
    // Keeps the test from passing with a shake that hardly moves.
    EXPECT_GT(farthestX, 0.1f);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(TransformTweensTest, TheSameSeedShakesTheSameWay) {
    Transform twin;
    Transform other;
    DoShakePosition(engine, transform, 1.0f, glm::vec3(1.0f), 10, 90.0f, 42);
    DoShakePosition(engine, twin, 1.0f, glm::vec3(1.0f), 10, 90.0f, 42);
    DoShakePosition(engine, other, 1.0f, glm::vec3(1.0f), 10, 90.0f, 43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        Step(1, 0.05f);
        EXPECT_EQ(transform.LocalPosition(), twin.LocalPosition());
        // One differing step is enough, since two shakes with different seeds both return to the
        // start and may meet there.
        differs = differs || transform.LocalPosition() != other.LocalPosition();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(other.LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TransformTweensTest, RotationAndScaleShakesReturnExactly) {
    transform.SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    glm::quat rotation = transform.LocalRotation();
    DoShakeRotation(engine, transform, 0.5f, glm::vec3(0.0f, 0.0f, 15.0f), 10, 90.0f, 1);
    DoShakeScale(engine, transform, 0.5f, glm::vec3(0.2f), 10, 180.0f, 2);
    // Half of both shakes, where rotation and scale should be away from their start.
    Step(1);
    EXPECT_NE(transform.LocalRotation(), rotation);
    EXPECT_NE(transform.LocalScale(), glm::vec3(1.0f));
    Step(1);
    EXPECT_EQ(transform.LocalRotation(), rotation);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TransformTweensTest, TheTransformIsTheTarget) {
    DoMove(engine, transform, glm::vec3(1.0f), 1.0f);
    DoShakeScale(engine, transform, 1.0f, glm::vec3(1.0f));
    engine.Sequence().Append(DoLocalRotate(engine, transform, glm::vec3(0.0f, 90.0f, 0.0f), 1.0f));
    Step(1);
    EXPECT_TRUE(engine.IsTweening(&transform));
    // No test line sets a target, so the transform itself must be it. The count of 3 includes the
    // rotation placed in a sequence, while the sequence has no target and is not counted.
    EXPECT_EQ(engine.Kill(&transform), 3);
    EXPECT_FALSE(engine.IsTweening(&transform));
}

TEST_F(TransformTweensTest, FadeTweensAnyFloatAndKnowsItsTarget) {
    float alpha = 1.0f;
    int image = 0;
    // The address of image serves as the key to find the tween by. The tween reaches alpha through
    // the getter and setter alone.
    DoFade(
        engine, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f, &image)
        .SetEase(Ease::Linear);
    Step(1);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    // Completing on kill skips the remaining 0.75 seconds and writes the end value.
    EXPECT_EQ(engine.Kill(&image, true), 1);
    EXPECT_EQ(alpha, 0.0f);
}

}  // namespace
}  // namespace engine
