/*
 * Checks the camera's conversions between world points, screen pixels, viewport points and rays,
 * along with its orientation and field of view. The parameterised tests take fixed views through
 * several screen shapes and corners, and mostly go there and back: a point is projected to a
 * pixel, the pixel becomes a ray, and the ray has to pass through the point. Screen size feeds
 * both the aspect and the pixel scale, so these tests set it before they convert anything.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes away the part of the offset that runs along the ray and measures what is left, which is
// right only for a direction of unit length. The line is treated as infinite, so a point behind
// the origin can also give 0.
float DistanceToRay(const Ray& ray, const glm::vec3& point) {
    glm::vec3 offset = point - ray.origin;
    return glm::length(offset - ray.direction * glm::dot(offset, ray.direction));
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The game's view: above and in front of the box, looking down at it.
Camera GameCamera(glm::vec2 screen) {
    Camera camera;
    camera.SetPosition(glm::vec3(0.0f, 12.0f, 9.0f));
    camera.LookAt(glm::vec3(0.0f, 0.0f, 1.0f));
    camera.SetFieldOfView(50.0f);
    camera.SetClipPlanes(0.3f, 60.0f);
    camera.SetScreenSize(screen);
    return camera;
}

struct ScreenCase {
    const char* name;
    glm::vec2 size;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreenTest, RayThroughTheProjectedPixelPassesThroughThePoint) {
    Camera camera = GameCamera(GetParam().size);
    // The last point lies above the top edge of the picture, at about 0.67 up per unit of depth
    // against a limit of tan 25 degrees = 0.47, so its pixel is off screen and must still lead
    // back to it.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2.5f, 0.3f, -4.0f}, {-2.8f, 1.5f, 4.5f},
                                           {0, 3, 2}, {1, -0.5f, 6},       {-10, 0, -20}};
    for (const glm::vec3& point : points) {
        glm::vec2 pixel = camera.WorldToScreenPoint(point);
        Ray ray = camera.ScreenPointToRay(pixel);
        float along = glm::dot(point - ray.origin, ray.direction);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Rules out a point behind the ray's origin, which DistanceToRay would accept.
        EXPECT_GT(along, 0.0f);
        // The allowed miss grows with distance, as the effect of a small error in the ray's angle
        // does: at 20 units it is 0.002.
        EXPECT_LT(DistanceToRay(ray, point), 1e-4f * along) << point.x << " " << point.y << " " << point.z;
    }
}

TEST_P(CameraScreenTest, CentrePixelLooksForwardFromTheNearPlane) {
    Camera camera = GameCamera(GetParam().size);
    Ray ray = camera.ScreenPointToRay(GetParam().size * 0.5f);
    ExpectNear(ray.direction, camera.Forward(), 1e-5f);
    ExpectNear(ray.origin, camera.Position() + camera.Forward() * camera.NearClip(), 1e-5f);
}

TEST_P(CameraScreenTest, ViewportPointAgreesWithTheViewProjectionMatrix) {
    Camera camera = GameCamera(GetParam().size);
    glm::mat4 viewProjection = camera.ViewProjection();
    for (const glm::vec3& point : {glm::vec3(0), glm::vec3(2, 1, -3), glm::vec3(-2.5f, 0, 4)}) {
        glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        // Dividing by w gives coordinates that run from -1 to 1 across the picture; the checks
        // below scale them to the viewport's 0 to 1, so -1 becomes 0 and 0 becomes 0.5.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 viewport = camera.WorldToViewportPoint(point);
        EXPECT_NEAR(viewport.x, ndc.x * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(viewport.y, ndc.y * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(viewport.z, clip.w, 1e-4f);  // a perspective w is the depth along the view axis
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreenTest,
                         ::testing::Values(ScreenCase{"Portrait", {1080, 1920}},
                                           ScreenCase{"Landscape", {1920, 1080}},
                                           ScreenCase{"Square", {800, 800}},
                                           ScreenCase{"TallPhone", {720, 1600}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct CornerCase {
    const char* name;
    glm::vec2 screen;    // pixels, top-left origin
    glm::vec2 viewport;  // bottom-left origin
    float right;         // sign of the ray's sideways and upward parts in the camera's frame
    float up;
};

void PrintTo(const CornerCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraCornerTest : public ::testing::TestWithParam<CornerCase> {};

// Screen pixels run down from the top-left, viewport points up from the bottom-left.
TEST_P(CameraCornerTest, ScreenAndViewportConventions) {
    const CornerCase& c = GetParam();
    Camera camera;
    camera.SetScreenSize(glm::vec2(1000, 500));
    Ray ray = camera.ScreenPointToRay(c.screen);
    // Multiplying by the expected sign lets one check serve both sides: for TopLeft, right is -1,
    // and a negative sideways part gives a positive product.
    EXPECT_GT(glm::dot(ray.direction, camera.Right()) * c.right, 0.0f);
    EXPECT_GT(glm::dot(ray.direction, camera.Up()) * c.up, 0.0f);
    glm::vec3 far = ray.GetPoint(20.0f);
    glm::vec3 viewport = camera.WorldToViewportPoint(far);
    EXPECT_NEAR(viewport.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(viewport.y, c.viewport.y, 1e-4f);
    glm::vec2 back = camera.WorldToScreenPoint(far);
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Corners, CameraCornerTest,
                         ::testing::Values(CornerCase{"TopLeft", {0, 0}, {0, 1}, -1, 1},
                                           CornerCase{"TopRight", {1000, 0}, {1, 1}, 1, 1},
                                           CornerCase{"BottomLeft", {0, 500}, {0, 0}, -1, -1},
                                           CornerCase{"BottomRight", {1000, 500}, {1, 0}, 1, -1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CameraTest, ViewportDepthIsTheDistanceAlongTheViewAxis) {
    Camera camera = GameCamera(glm::vec2(1080, 1920));
    // The offsets of 2 and 1 across the view must not count: the depth is 7, whereas the straight
    // distance would be about 7.35.
    glm::vec3 point =
        camera.Position() + camera.Forward() * 7.0f + camera.Right() * 2.0f - camera.Up() * 1.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint(point).z, 7.0f, 1e-4f);
    glm::vec3 behind = camera.Position() - camera.Forward() * 3.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint(behind).z, -3.0f, 1e-4f);
}

TEST(CameraTest, LooksAlongMinusZByDefault) {
    Camera camera;
    ExpectNear(camera.Forward(), glm::vec3(0, 0, -1), 1e-6f);
    glm::vec4 ahead = camera.View() * glm::vec4(0, 0, -5, 1);
    EXPECT_NEAR(ahead.z, -5.0f, 1e-6f);
}

TEST(CameraTest, LookAtFacesTheTargetWithoutRoll) {
    Camera camera;
    camera.SetPosition(glm::vec3(3, 4, 5));
    camera.LookAt(glm::vec3(-1, 0, 2));
    // Target minus position: (-1, 0, 2) - (3, 4, 5) = (-4, -4, -3).
    ExpectNear(camera.Forward(), glm::normalize(glm::vec3(-4, -4, -3)), 1e-5f);
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-5f);
    EXPECT_GT(camera.Up().y, 0.0f);
}

TEST(CameraTest, LookAtStraightDownStaysFinite) {
    Camera camera;
    camera.SetPosition(glm::vec3(0, 10, 0));
    // The view direction is parallel to the world's up axis here, so a cross product of the two
    // has length 0 and normalising it would give NaN.
    camera.LookAt(glm::vec3(0, 0, 0));
    ExpectNear(camera.Forward(), glm::vec3(0, -1, 0), 1e-5f);
    EXPECT_FALSE(std::isnan(camera.Up().x));
    EXPECT_NEAR(glm::length(camera.Up()), 1.0f, 1e-5f);
}

TEST(CameraTest, ScreenSizeSetsTheAspectUnlessOverridden) {
    Camera camera;
    camera.SetScreenSize(glm::vec2(1920, 1080));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
    camera.SetAspect(1.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    camera.SetScreenSize(glm::vec2(0, 0));  // a minimised window
    // A pixel divided by a size of 0 would be 0/0; the direction must come out as a number anyway.
    Ray ray = camera.ScreenPointToRay(glm::vec2(0, 0));
    EXPECT_FALSE(std::isnan(ray.direction.x));
}

// A camera that keeps its width below 9:16: a taller screen sees as far to the sides as 9:16 does
// (the tray at the front of the box stays whole), at the cost of a wider vertical field.
TEST(CameraTest, ATallerScreenWidensTheFieldSoThePictureKeepsItsWidth) {
    constexpr float kKept = 9.0f / 16.0f;
    // Half the picture's width at distance 1: the tangent of half the vertical angle is half the
    // height, and the aspect turns that into width.
    const auto halfWidth = [](float fieldOfView, float aspect) {
        return std::tan(glm::radians(fieldOfView) * 0.5f) * aspect;
    };
    const struct {
        float aspect;
        bool widened;
    } cases[] = {{18.0f / 39.0f, true}, {0.4f, true}, {kKept, false}, {0.75f, false}, {16.0f / 9.0f, false}};
    for (const auto& c : cases) {
        const float fieldOfView = CameraComponent::FieldOfViewFor(50.0f, c.aspect, kKept);
        if (c.widened) {
            EXPECT_GT(fieldOfView, 50.0f) << c.aspect;
            // At aspect 0.4 the tangent has to grow from 0.466 to 0.466 * 0.5625 / 0.4 = 0.656,
            // which is a field of about 66.5 degrees.
            EXPECT_NEAR(halfWidth(fieldOfView, c.aspect), halfWidth(50.0f, kKept), 1e-5f) << c.aspect;
        } else {
            EXPECT_FLOAT_EQ(fieldOfView, 50.0f) << c.aspect;
        }
    }
    EXPECT_FLOAT_EQ(CameraComponent::FieldOfViewFor(50.0f, 0.4f, 0.0f), 50.0f) << "no width kept";
}

}  // namespace
}  // namespace engine
