#include "platform/gl/IconTextureCache.h"

#include "engine/core/Log.h"

namespace platform::gl {
namespace {

GLuint Upload(const IconRasterizer::Picture& picture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps keep an icon smooth while an animation draws it smaller than it was rasterised.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

IconTextureCache::~IconTextureCache() {
    for (auto& [key, entry] : _entries) {
        glDeleteTextures(1, &entry.texture.id);
    }
}

const IconTextureCache::Texture* IconTextureCache::Get(const std::string& name, glm::ivec2 box,
                                                       int64_t frame) {
    if (_failed.count(name)) {
        return nullptr;
    }
    const auto key = std::make_tuple(name, box.x, box.y);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        IconRasterizer::Picture picture;
        try {
            picture = _icons.Rasterize(name, box);
        } catch (const engine::DataError& e) {
            engine::Log::Error("Renderer: an icon cannot be drawn: {}", e.what());
            _failed.insert(name);
            return nullptr;
        }
        Entry entry;
        entry.texture.id = Upload(picture);
        entry.texture.size = picture.size;
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return &it->second.texture;
}

void IconTextureCache::Trim(int64_t frame, int64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsed > unusedFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
