/*
 * Turns SDL surface pixels with straight alpha into a tightly packed premultiplied picture, and
 * uploads such a picture as a texture. The caller owns the returned texture and must delete it.
 */
#include "platform/gl/PictureCopy.h"

#include <SDL2/SDL.h>

#include <cstddef>

namespace platform::gl {

bool PictureCopy::FromSurface(SDL_Surface& surface, IconRasterizer::Picture& out) {
    out.size = glm::ivec2(surface.w, surface.h);
    out.rgba.resize(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 4);
    bool drawn = false;
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them; the output has no padding.
        const auto* row =
            static_cast<const unsigned char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
        unsigned char* to = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(surface.w) * 4;
        for (int x = 0; x < surface.w; ++x) {
            const unsigned char* p = row + x * 4;
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128, and
                // alpha 0 gives 0 whatever the colour.
                to[x * 4 + c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
            }
            to[x * 4 + 3] = static_cast<unsigned char>(a);
            drawn = drawn || a > 0;
        }
    }
    SDL_UnlockSurface(&surface);
    return drawn;
}

GLuint PictureCopy::ToMipmappedTexture(const IconRasterizer::Picture& picture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // Level 0 has to be uploaded first. Without the smaller levels the mipmapped min filter would
    // leave the texture incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace platform::gl
