/*
 * Looks flags up by a normalised key, painting and uploading on the first request and stamping
 * each entry with the frame it was last asked for. Trim drops entries by that stamp. Uploads and
 * deletes are GL calls, so the context must be current, also at destruction.
 */
#include "platform/gl/FlagTextureCache.h"

#include "platform/gl/PictureCopy.h"

namespace platform::gl {
namespace {

std::string FlagKey(const std::string& code) {
    const std::string pair = FlagPainter::RegionalIndicators(code);
    // An invalid code such as "x1" has no pair and is its own key, so bad codes do not share one
    // entry.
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
            entry.texture.id = PictureCopy::ToMipmappedTexture(picture);
            entry.texture.size = picture.size;
        }
        // A failed paint is stored too, with id 0, so it is not retried each frame.
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    // Map nodes do not move, so the pointer holds until Trim erases the entry.
    return it->second.texture.id ? &it->second.texture : nullptr;
}

void FlagTextureCache::Trim(int64_t frame, int64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With 120 unused frames, a flag last used at frame 10 stays at 130 and goes at 131.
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
