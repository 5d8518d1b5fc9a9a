#pragma once

#include "platform/gl/FlagPainter.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace platform::gl {

// GPU textures of the flags, one per country code at the font's own size (mipmapped, so any drawn
// size scales it smoothly), kept while they are drawn and dropped a while after.
class FlagTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0};
    };

    FlagTextureCache() = default;
    ~FlagTextureCache();
    FlagTextureCache(const FlagTextureCache&) = delete;
    FlagTextureCache& operator=(const FlagTextureCache&) = delete;

    // The flag of the code ("de" and "DE" share one); null when it cannot be drawn.
    const Texture* Get(const std::string& code, int64_t frame);
    void Trim(int64_t frame, int64_t unusedFrames = 120);

private:
    struct Entry {
        Texture texture;
        int64_t lastUsed = 0;
    };
    FlagPainter _painter;
    std::map<std::string, Entry> _entries;
};

}  // namespace platform::gl
