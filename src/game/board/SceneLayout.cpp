#include "game/board/SceneLayout.h"

#include "engine/graphics/ColorText.h"

#include "engine/core/DataReader.h"

namespace game {

namespace {
void ReadColor(engine::DataReader& r, const char* key, glm::vec4& out) {
    std::string text;
    r.Optional(key, text);
    if (!text.empty() && !engine::ParseHexColor(text, out)) {
        r.Fail(r.Path().empty() ? key : r.Path() + "." + key, "must be a colour \"#rrggbb\"");
    }
}
}  // namespace

void Read(engine::DataReader& r, SceneBlock& b) {
    r.Required("position", b.position);
    r.Required("size", b.size);
    ReadColor(r, "color", b.color);
    r.Optional("visible", b.visible);
}

void Read(engine::DataReader& r, CameraLayout& c) {
    r.Required("position", c.position);
    r.Required("lookAt", c.lookAt);
    r.Required("fieldOfView", c.fieldOfView);
    if (c.fieldOfView <= 1.0f || c.fieldOfView >= 170.0f) {
        r.Fail(r.Path() + ".fieldOfView", "must be between 1 and 170 degrees");
    }
    r.Optional("keepWidthBelowAspect", c.keepWidthBelowAspect);
    if (c.keepWidthBelowAspect < 0.0f || c.keepWidthBelowAspect > 10.0f) {
        r.Fail(r.Path() + ".keepWidthBelowAspect", "must be a shape (width / height) between 0 and 10");
    }
}

void Read(engine::DataReader& r, LightLayout& l) {
    r.Required("direction", l.direction);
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
    r.Optional("placeSize", s.placeSize);
    ReadColor(r, "placeColor", s.placeColor);
    ReadColor(r, "closedPlaceColor", s.closedPlaceColor);
    ReadColor(r, "lockColor", s.lockColor);
    r.Required("places", s.places);
    if (s.places.size() < 2) {
        r.Fail("places", "needs at least two places (the last one is the extra place)");
    }
}

}  // namespace game
