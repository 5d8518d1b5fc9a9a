/*
 * Draws the UI of one frame as quads that share a vertex array and a shader program. Render stores
 * the frame's area, number, statistics and profiler in members, and DrawEntry adds the scale of
 * the entry's canvas; the drawing methods read these, so they must run inside a Render call. Each
 * of them leaves early when nothing would show, then sets the clip and its uniforms and ends in
 * DrawQuad. Layout is in canvas units until multiplied by _scale, which gives pixels of the area.
 * Uniforms outlast a draw, so images and particles set the shape values they need anew.
 */
#include "platform/gl/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/View.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/detail/Shaders.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// A cheap hash of a particle's index into 0..1, for its flake's own spin and shape.
float Hash01(uint32_t x) {
    // The high half is folded into the low one before and after the multiply, because only the low
    // 16 bits are kept. Unsigned overflow wraps, so the result is well defined.
    x ^= x >> 16;
    x *= 0x45d9f3bU;
    x ^= x >> 16;
    // Both ends can be reached: 0 gives 0.0 and 65535 gives 1.0.
    return static_cast<float>(x & 0xFFFF) / 65535.0f;
}

}  // namespace

// Needs a current GL context, as does the destructor.
UiRenderer::UiRenderer(FontSet& fonts, const IconRasterizer& icons) : _texts(fonts), _icons(icons) {
    _program.Build("ui", detail::kUiVertex, detail::kUiFragment);
    // A square from -1 to 1 in triangle strip order. It is uploaded once; centre and half size
    // arrive as uniforms with each draw.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the bound buffer in the vertex array, so Render binds only the latter.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void UiRenderer::Render(const std::vector<engine::Scene*>& scenes, glm::ivec4 area, int64_t frame,
                        RenderStats& stats, PassProfiler& profiler) {
    const auto entries = engine::UiDrawList::Of(scenes);
    // An empty area counts as one pixel per side, so uScreen never holds a zero.
    _size = glm::max(glm::ivec2(area.z, area.w), glm::ivec2(1));
    // Kept for ApplyClip: glScissor takes window coordinates, while quads are placed relative to
    // the viewport.
    _origin = glm::ivec2(area.x, area.y);
    _frame = frame;
    _stats = &stats;
    _profiler = &profiler;
    glViewport(area.x, area.y, _size.x, _size.y);
    // Without a depth test, the order of the entries alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Expects premultiplied colour, which is also how TextComposer delivers its pictures. White at
    // alpha 0.5 arrives as 0.5 per channel, and over a background of 0.2 gives 0.5 + 0.2 * 0.5 =
    // 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", glm::vec2(_size));
    _program.Set("uTexture", 0);
    glBindVertexArray(_vao);
    profiler.Begin(RenderPass::Ui);
    for (const auto& entry : entries) {
        DrawEntry(entry);
    }
    profiler.End(RenderPass::Ui);
    glBindVertexArray(0);
    // The last entry may have left its clip on, and both the scissor and a closed depth mask would
    // also restrict later clears. The depth test stays off, so a pass that needs it must enable
    // it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Trimming comes after the drawing, once the textures in use have been requested with this
    // frame's number.
    _texts.Trim(frame);
    _icons.Trim(frame);
    _flags.Trim(frame);
}

// The scale is set first because entries may belong to different canvases. A component of another
// type matches no cast and is skipped.
void UiRenderer::DrawEntry(const engine::UiDrawList::Entry& entry) {
    _scale = entry.canvas->ScaleFactor();
    if (const auto* image = dynamic_cast<const engine::Image*>(entry.component)) {
        if (image->icon.empty()) {
            DrawImage(*image, entry.frame, entry.look);
        } else {
            DrawIcon(*image, entry.frame, entry.look);
        }
    } else if (const auto* label = dynamic_cast<const engine::Label*>(entry.component)) {
        DrawLabel(*label, entry.frame, entry.look);
    } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(entry.component)) {
        DrawParticles(*effect, entry.frame, entry.look);
    } else if (const auto* flag = dynamic_cast<const engine::CountryFlag*>(entry.component)) {
        DrawFlag(*flag, entry.frame, entry.look);
    }
}

// The scissor state persists between draws, so each drawing method calls this before its quad, if
// only to turn off its predecessor's clip.
void UiRenderer::ApplyClip(const State& state) {
    if (!state.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so that partly covered edge pixels stay: 10.2 to 20.6 at scale 1.5 is 15.3
    // to 30.9, giving a start of 15 and a width of 16. The size is held at zero or more because
    // glScissor rejects negative ones.
    const glm::vec2 min = glm::floor(state.clip.min * _scale);
    const glm::vec2 size = glm::max(glm::ceil(state.clip.max * _scale) - min, glm::vec2(0.0f));
    glScissor(_origin.x + static_cast<GLint>(min.x), _origin.y + static_cast<GLint>(min.y),
              static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
}

// Centre and half size are in pixels of the area. Clip, colour, rotation and texture must be set
// beforehand. Each quad counts as one UI element, so a burst adds one per visible flake.
void UiRenderer::DrawQuad(glm::vec2 centre, glm::vec2 half, float pad) {
    _program.Set("uCenter", centre);
    _program.Set("uHalf", half);
    _program.Set("uPad", pad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_stats->drawCalls;
    ++_stats->uiElements;
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::RectTransform::Frame& frame,
                           const State& state) {
    glm::vec4 color = image.color * state.tint;
    color.a *= state.alpha;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0.0f || fill <= 0.0f) {
        return;
    }
    // The rect's own size and centre, turned by the frame's rotation in the shader.
    const glm::vec2 half = glm::abs(frame.layout.Size() * frame.scale) * 0.5f * _scale;
    if (half.x <= 0.0f || half.y <= 0.0f) {
        return;
    }
    ApplyClip(state);
    // One factor, from the horizontal scale, serves both radius and outline: a radius of 8 at
    // canvas scale 2 and frame scale 1.5 becomes 24 pixels.
    const float unit = _scale * frame.scale.x;
    glm::vec4 outline = image.outlineColor * state.tint;
    outline.a *= state.alpha;
    _program.Set("uTextured", 0);
    _program.Set("uShape", static_cast<int>(image.shape));
    _program.Set("uRadius", image.cornerRadius * unit);
    _program.Set("uColor", color);
    _program.Set("uOutlineColor", outline);
    _program.Set("uOutline", image.outlineWidth * unit);
    _program.Set("uFillMethod", static_cast<int>(image.fillMethod));
    _program.Set("uFillOrigin", static_cast<int>(image.fillOrigin));
    _program.Set("uFill", fill);
    _program.Set("uRotation", (image.rotation + frame.rotation) * kDegreesToRadians);
    DrawQuad(frame.CanvasCenter() * _scale, half, 1.0f);
}

void UiRenderer::DrawIcon(const engine::Image& image, const engine::RectTransform::Frame& frame,
                          const State& state) {
    glm::vec4 color = image.color * state.tint;
    color.a *= state.alpha;
    const glm::vec2 rest = glm::abs(frame.layout.Size()) * _scale;  // pixels at the rect's own size
    if (color.a <= 0.0f || rest.x < 1.0f || rest.y < 1.0f) {
        return;
    }
    // Rasterised at the rect's size, or twice that while something draws it larger (a punch, a
    // view's pop), so an animated scale does not rasterise it anew each frame.
    const glm::vec2 k = glm::abs(frame.scale);
    // A 40 unit square at canvas scale 1.5 asks for 60 pixels up to scale 1 and for 120 above it,
    // whatever the exact scale.
    const float detail = std::max(k.x, k.y) > 1.0f ? 2.0f : 1.0f;
    const glm::ivec2 box = glm::ivec2(glm::ceil(rest * detail));
    const auto* texture = _icons.Get(image.icon, box, _frame);
    if (!texture) {
        return;
    }
    // The icon keeps its proportions: it fills one side of the rect and is centred on the other.
    const glm::vec2 fitted = glm::vec2(texture->size) / glm::vec2(box);
    // The detail factor cancels out in the fitted ratio. A 60x60 texture for a 120x60 box gives
    // (0.5, 1), so at detail 1 and scale 1 the half size is 30x30.
    const glm::vec2 half = rest * k * fitted * 0.5f;
    ApplyClip(state);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    _program.Set("uTextured", 1);
    _program.Set("uColor", color);
    _program.Set("uRotation", (image.rotation + frame.rotation) * kDegreesToRadians);
    DrawQuad(frame.CanvasCenter() * _scale, half, 0.0f);
}

void UiRenderer::DrawFlag(const engine::CountryFlag& flag, const engine::RectTransform::Frame& frame,
                          const State& state) {
    glm::vec4 color = flag.color * state.tint;
    color.a *= state.alpha;
    const glm::vec2 rest = glm::abs(frame.layout.Size()) * _scale;
    if (flag.countryCode.empty() || color.a <= 0.0f || rest.x < 1.0f || rest.y < 1.0f) {
        return;
    }
    // Requested by country code without a size, so the texture is scaled to the rect below.
    const auto* texture = _flags.Get(flag.countryCode, _frame);
    if (!texture) {
        return;
    }
    // The flag keeps its proportions: it fills one side of the rect and is centred on the other.
    const glm::vec2 own = glm::vec2(texture->size);
    // The smaller ratio wins: a 128x96 flag in a 64x64 rect gets min(0.5, 0.67) = 0.5 and shows at
    // 64x48.
    const float fit = std::min(rest.x / own.x, rest.y / own.y);
    const glm::vec2 half = own * fit * glm::abs(frame.scale) * 0.5f;
    ApplyClip(state);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    _program.Set("uTextured", 1);
    _program.Set("uColor", color);
    _program.Set("uRotation", frame.rotation * kDegreesToRadians);
    DrawQuad(frame.CanvasCenter() * _scale, half, 0.0f);
}

void UiRenderer::DrawParticles(const engine::ParticleEffect& effect,
                               const engine::RectTransform::Frame& frame, const State& state) {
    if (!effect.IsActiveAndEnabled() || !effect.IsPlaying()) {
        return;
    }
    ApplyClip(state);
    // Shared by all flakes, hence set once before the loop. Outline and fill are reset because an
    // earlier image may have left other values.
    _program.Set("uTextured", 0);
    _program.Set("uShape", static_cast<int>(engine::ImageShape::RoundedRect));
    _program.Set("uOutline", 0.0f);
    _program.Set("uFillMethod", static_cast<int>(engine::FillMethod::Horizontal));
    _program.Set("uFill", 1.0f);
    const glm::vec2 origin = frame.layout.Center();
    const float unit = _scale * std::abs(frame.scale.x);
    for (int i = 0; i < effect.settings.count; ++i) {
        const auto p = effect.LocalParticleAt(i);
        glm::vec4 color = p.color * state.tint;
        color.a *= state.alpha;
        if (color.a <= 0.0f || p.size <= 0.0f) {
            continue;
        }
        // A paper flake: a little strip that tumbles at its own pace.
        const auto seed = static_cast<uint32_t>(i) * 2654435761u + effect.seed * 40503u;
        // The seed depends only on the index and the effect's seed, so a flake keeps its motion
        // between frames without stored state. The range is -720 to 720 degrees per unit of
        // Elapsed(); a hash of 0.75 gives 360.
        const float spin = (Hash01(seed) * 2.0f - 1.0f) * 720.0f;
        const float thin =
            0.35f + 0.45f * std::abs(std::cos((effect.Elapsed() * 3.0f + Hash01(seed + 1) * 6.0f)));
        const glm::vec2 half = glm::vec2(p.size, p.size * thin) * 0.5f * unit;
        // A quarter of the strip's height, so the rounding follows the flake as it thins.
        _program.Set("uRadius", half.y * 0.5f);
        _program.Set("uColor", color);
        _program.Set("uRotation", (Hash01(seed + 2) * 360.0f + spin * effect.Elapsed() + frame.rotation) *
                                      kDegreesToRadians);
        DrawQuad(frame.ToCanvas(origin + glm::vec2(p.position)) * _scale, half, 1.0f);
        ++_stats->particles;
    }
}

void UiRenderer::DrawLabel(const engine::Label& label, const engine::RectTransform::Frame& frame,
                           const State& state) {
    const float alpha = label.color.a * state.alpha;
    if (label.text.empty() || alpha <= 0.0f) {
        return;
    }
    const TextComposer::Style style = LabelLayout::StyleOf(label, _scale);
    // Timed separately on the CPU, inside the UI pass that Render has open.
    _profiler->BeginCpu(RenderPass::Text);
    const auto* texture = _texts.Get(label.text, style, _scale, _frame);
    _profiler->EndCpu(RenderPass::Text);
    if (!texture) {
        return;
    }
    // Placed in layout space (canvas units, before any scale), then mapped like the rect.
    const engine::Rect box = frame.layout;
    const glm::vec2 size = glm::vec2(texture->size) / _scale;
    const glm::vec2 min = LabelLayout::BlockMin(label, box, size);
    const glm::vec2 half = glm::abs(size * frame.scale) * 0.5f * _scale;
    glm::vec2 centre = frame.ToCanvas(min + size * 0.5f) * _scale;
    // The corner is rounded, not the centre, since an odd size has its centre between pixels: a
    // corner at 15.45 moves to 15, and a width of 33 puts the centre at 31.5 and the far edge at
    // 48.
    if (frame.scale == glm::vec2(1.0f) && frame.rotation == 0.0f) {
        // Unscaled text lands on whole pixels, so it stays crisp.
        centre = glm::floor(frame.ToCanvas(min) * _scale + 0.5f) + half;
    }
    ApplyClip(state);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    _program.Set("uTextured", 1);
    _program.Set("uColor", glm::vec4(glm::vec3(state.tint), alpha));
    _program.Set("uRotation", frame.rotation * kDegreesToRadians);
    DrawQuad(centre, half, 0.0f);
}

}  // namespace platform::gl
