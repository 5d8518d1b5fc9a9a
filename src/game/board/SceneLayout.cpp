/*
 * Reads the board's scene description and checks it in two stages. The Read overloads fill one
 * structure each and refuse a value that is out of range by itself, with the nested blocks read
 * through the overload for their type. Once the level and item settings are known too,
 * CheckBoardFitsTheScene compares the three sets of numbers with each other: first the box against
 * the spawn zone, then the camera's view against the floor and the tray places. Both stages stop
 * at the first fault and name its field.
 */
#include "game/board/SceneLayout.h"

#include "engine/graphics/ColorText.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Camera.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemsSettings.h"
#include "game/board/LevelsSettings.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::DataChecks;

void ReadPosition(const engine::DataReader& r, const char* key, glm::vec3& out) {
    r.Required(key, out);
    DataChecks::CheckVector(r, r.Field(key), out, -kMostSceneReach, kMostSceneReach);
}

void ReadSize(const engine::DataReader& r, const char* key, glm::vec3& out) {
    r.Required(key, out);
    DataChecks::CheckVector(r, r.Field(key), out, 0.0f, kMostSceneReach, DataChecks::From::AboveZero);
}

// The colour is optional: with no text read, out keeps what the caller had in it, which is the
// structure's default. Text that is present but doesn't parse is refused rather than replaced by
// that default.
void ReadColor(engine::DataReader& r, const char* key, glm::vec4& out) {
    std::string text;
    r.Optional(key, text);
    if (!text.empty() && !engine::ParseHexColor(text, out)) {
        // At the top of the document the path is empty, and joining it regardless would give a
        // name with a leading dot, such as ".background".
        r.Fail(r.Path().empty() ? key : r.Path() + "." + key, "must be a colour \"#rrggbb\"");
    }
}
}  // namespace

// The size must be above 0 because the fit checks take half of it to find a block's faces. Those
// checks don't look at visible, so a hidden wall must leave room for the spawn zone as well.
void Read(engine::DataReader& r, SceneBlock& b) {
    ReadPosition(r, "position", b.position);
    ReadSize(r, "size", b.size);
    ReadColor(r, "color", b.color);
    r.Optional("visible", b.visible);
}

void Read(engine::DataReader& r, CameraLayout& c) {
    ReadPosition(r, "position", c.position);
    ReadPosition(r, "lookAt", c.lookAt);
    r.Required("fieldOfView", c.fieldOfView);
    // Both ends are refused too: exactly 1 or exactly 170 fails.
    if (c.fieldOfView <= 1.0f || c.fieldOfView >= 170.0f) {
        r.Fail(r.Path() + ".fieldOfView", "must be between 1 and 170 degrees");
    }
    r.Optional("keepWidthBelowAspect", c.keepWidthBelowAspect);
    if (c.keepWidthBelowAspect < 0.0f || c.keepWidthBelowAspect > 10.0f) {
        r.Fail(r.Path() + ".keepWidthBelowAspect", "must be a shape (width / height) between 0 and 10");
    }
    // Looking down on the box from above it: a camera at or below what it looks at sees no heap.
    if (!(c.position.y > c.lookAt.y + 1.0f)) {
        // With lookAt at height 0, a camera at height 1 is refused and the default height of 17
        // passes. The negated comparison also catches a NaN, which would slip through a plain
        // "less than or equal" test.
        r.Fail(r.Field("position"), "must stand more than 1 above lookAt, looking down on the box");
    }
}

void Read(engine::DataReader& r, LightLayout& l) {
    r.Required("direction", l.direction);
    // Compares the length with a small threshold instead of exact zero, since a nearly zero vector
    // has no dependable direction either. The vector needn't have length 1.
    if (!(glm::length(l.direction) > 1e-3f)) {
        r.Fail(r.Field("direction"), "must point somewhere (not [0, 0, 0])");
    }
    ReadColor(r, "color", l.color);
    ReadColor(r, "ambient", l.ambient);
}

void Read(engine::DataReader& r, SceneLayout& s) {
    r.Required("camera", s.camera);
    r.Optional("light", s.light);
    ReadColor(r, "background", s.background);
    r.Required("floor", s.floor);
    r.Required("leftWall", s.leftWall);
    r.Required("rightWall", s.rightWall);
    r.Required("backWall", s.backWall);
    r.Required("frontWall", s.frontWall);
    r.Required("tray", s.tray);
    // ReadSize demands its key, so the presence test is what makes this one optional; without the
    // key the default size stays.
    if (r.Has("placeSize")) {
        ReadSize(r, "placeSize", s.placeSize);
    }
    ReadColor(r, "placeColor", s.placeColor);
    ReadColor(r, "closedPlaceColor", s.closedPlaceColor);
    ReadColor(r, "lockColor", s.lockColor);
    // At least one place and the extra place, which is the last.
    DataChecks::List(r, "places", s.places, 2, kMostPlaces);
    // Each entry is checked under its own index, so the error points at one place, such as
    // places[3].
    for (size_t i = 0; i < s.places.size(); ++i) {
        DataChecks::CheckVector(r, fmt::format("places[{}]", i), s.places[i], -kMostSceneReach,
                                kMostSceneReach);
    }
}

namespace {

const char* const kSceneFile = "scene.json";

// The box's inside at the tallest shape, where the side walls stand closest.
void CheckBoxHoldsTheSpawnZone(const SceneLayout& scene, const levels::LevelsSettings& levels,
                               const items::ItemsSettings& items) {
    // The spawn zone is taken as centred on x = 0 and z = 0, so a width of 4 must fit between -2
    // and 2.
    const float halfWidth = levels.spawnZoneWidth / 2.0f;
    const float halfLength = levels.spawnZoneLength / 2.0f;
    // The side walls' x comes from the item settings, not from the scene's wall positions; only
    // their thickness is the scene's. The left offset is a positive distance, hence the minus.
    // With an offset of 2.5 and a wall 0.5 thick, the inner face is at -2.25, which leaves room
    // for a zone 4 wide.
    const float left = -items.boxLeftWallOffsetFor18x39And3x4.x + scene.leftWall.size.x / 2.0f;
    const float right = items.boxRigthWallOffsetFor18x39And3x4.x - scene.rightWall.size.x / 2.0f;
    // The back and front walls do stand where the scene puts them. Half the depth is added at the
    // back and taken off at the front to reach the faces that look into the box.
    const float back = scene.backWall.position.z + scene.backWall.size.z / 2.0f;
    const float front = scene.frontWall.position.z - scene.frontWall.size.z / 2.0f;
    const float floorTop = scene.floor.position.y + scene.floor.size.y / 2.0f;
    const struct {
        const char* field;
        bool holds;
    } sides[] = {
        {"leftWall", left <= -halfWidth},
        {"rightWall", right >= halfWidth},
        {"backWall", back <= -halfLength},
        {"frontWall", front >= halfLength},
        {"floor", floorTop < levels.spawnZoneHeight},
        {"floor", scene.floor.position.x - scene.floor.size.x / 2.0f <= -halfWidth &&
                      scene.floor.position.x + scene.floor.size.x / 2.0f >= halfWidth &&
                      scene.floor.position.z - scene.floor.size.z / 2.0f <= -halfLength &&
                      scene.floor.position.z + scene.floor.size.z / 2.0f >= halfLength},
    };
    // The first side that fails is the one reported, so the table's order decides which field is
    // named. The floor has two entries, one for its height and one for its extent.
    for (const auto& side : sides) {
        if (!side.holds) {
            throw engine::DataError(
                kSceneFile, side.field,
                fmt::format("leaves no room for the spawn zone of levels.json ({} wide, {} long, {} high) "
                            "inside the box, over the floor, with the side walls of items.json at {} and {}",
                            levels.spawnZoneWidth, levels.spawnZoneLength, levels.spawnZoneHeight, -left,
                            right));
        }
    }
}

// The camera at the tallest shape (the narrowest view) must show the box's floor under the spawn zone
// and every tray place, in front of it and nearer than its far plane.
void CheckCameraShowsTheBoard(const SceneLayout& scene, const levels::LevelsSettings& levels) {
    // A camera local to this check, so the test uses the engine's own projection and needs no
    // running scene.
    engine::Camera camera;
    camera.SetPosition(scene.camera.position);
    camera.LookAt(scene.camera.lookAt);
    camera.SetFieldOfView(scene.camera.fieldOfView);
    // The field of view is used as read; the widening by keepWidthBelowAspect isn't applied here.
    camera.SetAspect(levels::BoxEnlargeLogic::kNarrowestAspect);
    const float floorTop = scene.floor.position.y + scene.floor.size.y / 2.0f;
    const float w = levels.spawnZoneWidth / 2.0f;
    const float l = levels.spawnZoneLength / 2.0f;
    // Four corners are enough for the floor: the camera's view is convex, so when all of them are
    // inside it, the rectangle between them is too. Places are tested by their centre point only,
    // not by their size.
    std::vector<std::pair<std::string, glm::vec3>> points = {{"the box's floor", {-w, floorTop, -l}},
                                                             {"the box's floor", {w, floorTop, -l}},
                                                             {"the box's floor", {-w, floorTop, l}},
                                                             {"the box's floor", {w, floorTop, l}}};
    for (size_t i = 0; i < scene.places.size(); ++i) {
        points.emplace_back(fmt::format("places[{}]", i), scene.places[i]);
    }
    for (const auto& [what, point] : points) {
        const glm::vec3 v = camera.WorldToViewportPoint(point);
        // The depth has to be tested along with x and y, because a point behind the camera can
        // still project to coordinates between 0 and 1.
        const bool shown = v.z > camera.NearClip() && v.z < camera.FarClip() && v.x >= 0.0f && v.x <= 1.0f &&
                           v.y >= 0.0f && v.y <= 1.0f;
        if (!shown) {
            throw engine::DataError(
                kSceneFile, "camera",
                fmt::format("does not show {} at ({}, {}, {}) on the tallest screen (18:39)", what, point.x,
                            point.y, point.z));
        }
    }
}

}  // namespace

// Call it once all three structures have been read. Returning normally means both checks passed;
// otherwise the first fault leaves as an exception.
void CheckBoardFitsTheScene(const SceneLayout& scene, const levels::LevelsSettings& levels,
                            const items::ItemsSettings& items) {
    CheckBoxHoldsTheSpawnZone(scene, levels, items);
    CheckCameraShowsTheBoard(scene, levels);
}

}  // namespace game
