/*
 * Keeps composed texts as GL textures, so a label is laid out and uploaded only when its text,
 * style or scale is not yet cached. Get stamps an entry with the frame it was asked for, and Trim
 * drops those left unstamped too long. Entries don't free their textures themselves; Trim and the
 * destructor do, with the GL context current.
 */
#include "platform/gl/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace platform::gl {
namespace {

// Numbers are rounded, so sizes 48.01 and 48.04 share one entry. The text comes last, so any '|'
// inside it can't be mistaken for a field separator.
std::string KeyOf(const std::string& text, const TextComposer::Style& s, float tagScale) {
    return fmt::format(
        "{:.1f}|{}|{:.3f},{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f},{:.3f}|{:.1f}|{}|{:.3f}|{}", s.size,
        s.bold, s.color.r, s.color.g, s.color.b, s.color.a, s.outlineColor.r, s.outlineColor.g,
        s.outlineColor.b, s.outlineColor.a, s.outline, s.align, tagScale, text);
}

GLuint Upload(SDL_Surface* surface) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded, so the pitch in bytes is given as pixels of 4 bytes; it is reset below
    // so that later uploads aren't skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // No mipmaps are uploaded, and the default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture.id) {
            glDeleteTextures(1, &entry.texture.id);
        }
    }
}

const TextTextureCache::Texture* TextTextureCache::Get(const std::string& text,
                                                       const TextComposer::Style& style, float tagScale,
                                                       int64_t frame) {
    const std::string key = KeyOf(text, style, tagScale);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        Entry entry;
        auto surface = _composer.Compose(text, style, tagScale);
        if (surface) {
            SDL_LockSurface(surface.get());
            entry.texture.id = Upload(surface.get());
            SDL_UnlockSurface(surface.get());
            entry.texture.size = glm::ivec2(surface->w, surface->h);
        } else {
            // Failures and empty texts are remembered too, which saves composing them again on
            // each call.
            entry.empty = true;
        }
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    // The pointer refers into the entry, so it must not be kept past a Trim that may erase it.
    return it->second.empty ? nullptr : &it->second.texture;
}

void TextTextureCache::Trim(int64_t frame, int64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With unusedFrames 60, an entry last used at frame 100 survives frame 160 and goes at
        // 161.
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
