#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PassProfiler.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/TextTextureCache.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Scene;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace platform::gl {

// Draws the UI canvases of the scenes, lowest sort order first: images as smooth shapes, labels
// through SDL_ttf, with the looks of views (their show and hide animations), buttons (normal,
// pressed, disabled tints) and masks (clipping).
class UiRenderer {
public:
    explicit UiRenderer(FontSet& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the GL viewport `area` (x, y of its bottom-left corner, width, height), the game
    // area the canvases are laid out in.
    void Render(const std::vector<engine::Scene*>& scenes, glm::ivec4 area, int64_t frame, RenderStats& stats,
                PassProfiler& profiler);

private:
    struct State {
        float alpha = 1.0f;
        glm::vec4 tint{1.0f};
        engine::Rect clip;
        bool clipped = false;
    };

    void DrawNode(const engine::GameObject& object, engine::RectTransform::Frame frame, State state);
    void DrawImage(const engine::Image& image, const engine::RectTransform::Frame& frame, const State& state);
    void DrawLabel(const engine::Label& label, const engine::RectTransform::Frame& frame, const State& state);
    void DrawQuad(glm::vec2 centre, glm::vec2 half, float pad);
    void ApplyClip(const State& state);

    GlProgram _program;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    TextTextureCache _texts;
    glm::ivec2 _size{1};
    glm::ivec2 _origin{0};
    float _scale = 1.0f;
    int64_t _frame = 0;
    RenderStats* _stats = nullptr;
    PassProfiler* _profiler = nullptr;
};

}  // namespace platform::gl
