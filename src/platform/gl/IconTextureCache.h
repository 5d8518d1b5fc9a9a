#pragma once

#include "platform/gl/IconRasterizer.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace platform::gl {

// GPU textures of the icons at the pixel sizes they are drawn at, kept while they are drawn and
// dropped a while after. An icon that cannot be rasterised draws nothing; it is logged once.
class IconTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0};  // the icon fitted into the asked box
    };

    explicit IconTextureCache(const IconRasterizer& icons) : _icons(icons) {}
    ~IconTextureCache();
    IconTextureCache(const IconTextureCache&) = delete;
    IconTextureCache& operator=(const IconTextureCache&) = delete;

    // The icon fitted into a box of that many pixels; null when it cannot be drawn.
    const Texture* Get(const std::string& name, glm::ivec2 box, int64_t frame);
    void Trim(int64_t frame, int64_t unusedFrames = 120);

private:
    struct Entry {
        Texture texture;
        int64_t lastUsed = 0;
    };
    const IconRasterizer& _icons;
    std::map<std::tuple<std::string, int, int>, Entry> _entries;
    std::set<std::string> _failed;
};

}  // namespace platform::gl
