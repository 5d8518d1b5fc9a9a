#include "platform/gl/FlagTextureCache.h"

namespace platform::gl {
namespace {

GLuint UploadFlag(const IconRasterizer::Picture& picture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // A flag is mostly drawn far smaller than the font's bitmap.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

std::string FlagKey(const std::string& code) {
    const std::string pair = FlagPainter::RegionalIndicators(code);
    return pair.empty() ? code : pair;
}

}  // namespace

FlagTextureCache::~FlagTextureCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture.id) {
            glDeleteTextures(1, &entry.texture.id);
        }
    }
}

const FlagTextureCache::Texture* FlagTextureCache::Get(const std::string& code, int64_t frame) {
    const std::string key = FlagKey(code);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        Entry entry;
        const auto picture = _painter.Paint(code);
        if (picture.size.x > 0 && picture.size.y > 0) {
            entry.texture.id = UploadFlag(picture);
            entry.texture.size = picture.size;
        }
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture.id ? &it->second.texture : nullptr;
}

void FlagTextureCache::Trim(int64_t frame, int64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsed > unusedFrames) {
            if (it->second.texture.id) {
                glDeleteTextures(1, &it->second.texture.id);
            }
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
