/*
 * Hands out icon textures by name and box size, rasterising and uploading one on its first
 * request. Each request stamps the entry with the caller's frame number, and Trim deletes textures
 * by that stamp. A returned pointer leads into the map, so it holds only until Trim drops its
 * entry.
 */
#include "platform/gl/IconTextureCache.h"

#include "engine/core/Log.h"
#include "platform/gl/PictureCopy.h"

namespace platform::gl {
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
            // Failure is remembered by name alone, so one failed size stops the icon at every
            // size.
            _failed.insert(name);
            return nullptr;
        }
        Entry entry;
        entry.texture.id = PictureCopy::ToMipmappedTexture(picture);
        entry.texture.size = picture.size;
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return &it->second.texture;
}

void IconTextureCache::Trim(int64_t frame, int64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With the default 120, an entry last used in frame 100 survives frame 220 and goes in
        // frame 221.
        if (frame - it->second.lastUsed > unusedFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
