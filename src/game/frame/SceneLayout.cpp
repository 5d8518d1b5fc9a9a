/*
 * Reads the scene's layout (camera, light, floor, walls, tray and places) and reports values
 * outside their limits. The Read overloads each handle one kind of block, and colours go through
 * ReadColor to ParseHexColor. An optional colour that is left out keeps the value its struct
 * already had.
 */
#include "game/frame/SceneLayout.h"

#include "engine/core/DataReader.h"

namespace game {

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case; without the last pair alpha is 1.
// "#ff8000" gives 1, 128 / 255 = about 0.502, 0 and alpha 1. The result is built in a local, so a
// rejected text leaves out unchanged.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    glm::vec4 color(1.0f);
    const int channels = text.size() == 9 ? 4 : 3;
    for (int i = 0; i < channels; ++i) {
        // Channel i has its two digits at 1 + 2i and 2 + 2i, after the '#': green, channel 1, is
        // at 3 and 4.
        const int hi = hex(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = hex(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        color[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = color;
    return true;
}

namespace {
void ReadColor(engine::DataReader& r, const char* key, glm::vec4& out) {
    std::string text;
    r.Optional(key, text);
    // An empty text counts as a missing key and keeps the colour in out.
    if (!text.empty() && !ParseHexColor(text, out)) {
        // At the top level the path is empty, and the key stands alone, without a leading dot.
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
    // Both limits are themselves rejected: exactly 1 or exactly 170 fails.
    if (c.fieldOfView <= 1.0f || c.fieldOfView >= 170.0f) {
        r.Fail(r.Path() + ".fieldOfView", "must be between 1 and 170 degrees");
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
    r.Required("places", s.places);
    if (s.places.size() < 2) {
        r.Fail("places", "needs at least two places (the last one is the extra place)");
    }
}

}  // namespace game
