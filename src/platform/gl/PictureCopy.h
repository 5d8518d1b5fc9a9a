#pragma once

#include "platform/gl/IconRasterizer.h"

#include <epoxy/gl.h>

struct SDL_Surface;

namespace platform::gl {

// The two copies every drawn picture (an icon, a flag) goes through: from an SDL surface of RGBA
// pixels to premultiplied RGBA, and from there to a mipmapped texture.
class PictureCopy {
public:
    // The surface's pixels (32-bit RGBA) as premultiplied RGBA; false when every pixel is clear.
    static bool FromSurface(SDL_Surface& surface, IconRasterizer::Picture& out);
    // A texture of the picture; mipmapped, since a picture is mostly drawn smaller than it was made.
    static GLuint ToMipmappedTexture(const IconRasterizer::Picture& picture);
};

}  // namespace platform::gl
