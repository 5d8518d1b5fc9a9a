#pragma once

#include "platform/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace platform::gl {

// The height of the scene's top surface seen from straight above, blurred: a point lower than the
// surfaces around it (inside the heap, on the floor beside it) is that much hidden from the sky.
// A cheap ambient occlusion that gives the heap its depth.
class HeightMap {
public:
    explicit HeightMap(int size);
    ~HeightMap();
    HeightMap(const HeightMap&) = delete;
    HeightMap& operator=(const HeightMap&) = delete;

    // Binds the map as the target (cleared to the floor's height) for the heights to be drawn.
    void BeginWrite() const;
    // Blurs what was drawn by `radius` texels; returns the draw calls made.
    int Blur(float radius);
    void BindTexture(int unit) const;
    int Size() const { return _size; }

private:
    int _size;
    GLuint _framebuffers[2] = {0, 0};
    GLuint _textures[2] = {0, 0};
    GLuint _depth = 0;
    GLuint _emptyVao = 0;
    GlProgram _blur;
};

}  // namespace platform::gl
