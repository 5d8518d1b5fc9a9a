#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace platform::gl {

// A depth texture seen from a light (or from straight above, for the sky's occlusion), sampled with
// depth comparison so the lookups filter.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the target and clears it.
    void BeginWrite() const;
    void BindTexture(int unit) const;
    int Size() const { return _size; }

    // An orthographic view of a box of the world seen along `direction`.
    static glm::mat4 ViewProjection(const glm::vec3& centre, const glm::vec3& direction, float halfExtent,
                                    float depth);

private:
    int _size;
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
};

}  // namespace platform::gl
