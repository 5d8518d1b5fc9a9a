#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "platform/gl/FlagTextureCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/IconTextureCache.h"
#include "platform/gl/PassProfiler.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/TextTextureCache.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class CountryFlag;
class Scene;
class GameObject;
class Image;
class Label;
class ParticleEffect;
}  // namespace engine

namespace platform::gl {

// Draws the UI canvases of the scenes in the engine's draw order (UiDrawList): images as smooth
// shapes or as their icons (SVG, rasterised at the size they show), labels through SDL_ttf, country
// flags from the colour emoji font, UI
// particle bursts as spinning flakes, with the looks of views (their show and hide animations),
// buttons (normal, pressed, disabled tints) and masks (clipping).
class UiRenderer {
public:
    UiRenderer(FontSet& fonts, const IconRasterizer& icons);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the GL viewport `area` (x, y of its bottom-left corner, width, height), the game
    // area the canvases are laid out in.
    void Render(const std::vector<engine::Scene*>& scenes, glm::ivec4 area, int64_t frame, RenderStats& stats,
                PassProfiler& profiler);

private:
    using State = engine::UiDrawList::Look;

    void DrawEntry(const engine::UiDrawList::Entry& entry);
    void DrawImage(const engine::Image& image, const engine::RectTransform::Frame& frame, const State& state);
    void DrawIcon(const engine::Image& image, const engine::RectTransform::Frame& frame, const State& state);
    void DrawLabel(const engine::Label& label, const engine::RectTransform::Frame& frame, const State& state);
    void DrawFlag(const engine::CountryFlag& flag, const engine::RectTransform::Frame& frame,
                  const State& state);
    void DrawParticles(const engine::ParticleEffect& effect, const engine::RectTransform::Frame& frame,
                       const State& state);
    void DrawQuad(glm::vec2 centre, glm::vec2 half, float pad);
    void ApplyClip(const State& state);

    GlProgram _program;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    TextTextureCache _texts;
    IconTextureCache _icons;
    FlagTextureCache _flags;
    glm::ivec2 _size{1};
    glm::ivec2 _origin{0};
    float _scale = 1.0f;
    int64_t _frame = 0;
    RenderStats* _stats = nullptr;
    PassProfiler* _profiler = nullptr;
};

}  // namespace platform::gl
