/*
 * Owns a square depth texture with its framebuffer and builds the matrix for drawing into it.
 * BeginWrite comes first, then the casters are drawn, then BindTexture offers the result to a
 * shader. The destructor needs the GL context current too.
 */
#include "platform/gl/ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace platform::gl {

ShadowMap::ShadowMap(int size) : _size(size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the outcome of reference <= stored depth, not the depth itself, so shaders
    // need a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_texture);
}

// Leaves its framebuffer and viewport set, so the caller must restore its own; the clear takes
// effect only with depth writes enabled.
void ShadowMap::BeginWrite() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _texture);
}

glm::mat4 ShadowMap::ViewProjection(const glm::vec3& centre, const glm::vec3& direction, float halfExtent,
                                    float depth) {
    const glm::vec3 d = glm::normalize(direction);
    // lookAt breaks down when up is parallel to the view, so a nearly vertical direction uses -Z.
    const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Starting half of depth back puts centre mid-box: depth 20 covers 10 units either side.
    const glm::vec3 eye = centre - d * (depth * 0.5f);
    const glm::mat4 view = glm::lookAt(eye, centre, up);
    const glm::mat4 projection = glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, 0.0f, depth);
    return projection * view;
}

}  // namespace platform::gl
