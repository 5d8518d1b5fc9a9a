/*
 * Holds a square one-channel height texture that is drawn into, blurred and then sampled.
 * BeginWrite binds and clears the target, the caller draws, Blur smooths the heights, and
 * BindTexture offers the result. Two textures take turns as source and target during the blur, and
 * the result ends in the first one, where it began.
 */
#include "platform/gl/HeightMap.h"

#include "platform/gl/GlProgram.h"
#include "platform/gl/detail/Shaders.h"

namespace platform::gl {
namespace {

// A 9-tap Gaussian along one axis.
constexpr const char* kBlurFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    float w[5] = float[5](0.2270, 0.1945, 0.1216, 0.0540, 0.0162);
    float sum = texture(uSource, vUv).r * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUv + uStep * float(i)).r * w[i];
        sum += texture(uSource, vUv - uStep * float(i)).r * w[i];
    }
    fragColor = vec4(sum, 0.0, 0.0, 1.0);
}
)";

// Linear filtering lets the blur sample between texels, and clamping repeats the border for taps
// that fall outside. The new framebuffer stays bound.
GLuint MakeTarget(int size, GLuint& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, size, size, 0, GL_RED, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

}  // namespace

HeightMap::HeightMap(int size) : _size(size) {
    for (int i = 0; i < 2; ++i) {
        _framebuffers[i] = MakeTarget(size, _textures[i]);
    }
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[0]);
    // Only the first target gets depth, since BeginWrite prepares that one for drawing; the blur
    // runs without a depth test.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &_emptyVao);
    _blur.Build("height blur", detail::kFullScreenVertex, kBlurFragment);
}

HeightMap::~HeightMap() {
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteFramebuffers(2, _framebuffers);
    glDeleteTextures(2, _textures);
}

void HeightMap::BeginWrite() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[0]);
    glViewport(0, 0, _size, _size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets no viewport of its own, so it relies on the one from BeginWrite. On return the depth test
// is off and the first framebuffer is still bound.
int HeightMap::Blur(float radius) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    _blur.Use();
    _blur.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_emptyVao);
    // The outermost of the four taps on each side lands radius texels away: radius 8 on a 512 map
    // gives steps of 2 texels, or 2/512 in UV.
    const float step = radius / 4.0f / static_cast<float>(_size);
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 reads texture 0 and blurs horizontally into 1; pass 1 blurs vertically back into
        // 0, so no pass samples its own target.
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[1 - pass]);
        glBindTexture(GL_TEXTURE_2D, _textures[pass]);
        _blur.Set("uStep", pass == 0 ? glm::vec2(step, 0.0f) : glm::vec2(0.0f, step));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so without this the next BeginWrite would not clear depth.
    glDepthMask(GL_TRUE);
    return 2;
}

void HeightMap::BindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _textures[0]);
}

}  // namespace platform::gl
