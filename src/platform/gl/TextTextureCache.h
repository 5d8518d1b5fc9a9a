#pragma once

#include "platform/gl/TextComposer.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform::gl {

// GPU textures of composed texts, kept while they are drawn and dropped a while after.
class TextTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0};
    };

    explicit TextTextureCache(FontSet& fonts) : _composer(fonts) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of the text in that style; null when there is nothing to draw.
    const Texture* Get(const std::string& text, const TextComposer::Style& style, float tagScale,
                       int64_t frame);
    void Trim(int64_t frame, int64_t unusedFrames = 120);

private:
    struct Entry {
        Texture texture;
        bool empty = false;
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> _entries;
    TextComposer _composer;
};

}  // namespace platform::gl
