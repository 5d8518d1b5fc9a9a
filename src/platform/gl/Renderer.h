#pragma once

#include "engine/graphics/GameArea.h"
#include "platform/gl/FontSet.h"
#include "platform/gl/IconRasterizer.h"
#include "platform/gl/PassProfiler.h"
#include "platform/gl/RenderQuality.h"
#include "platform/gl/RenderStats.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace platform::gl {

class SceneRenderer;
class UiRenderer;

// Draws the running scenes into the current OpenGL context: the first scene with a camera in 3D,
// then the UI of every scene on top. It decides nothing of the game: it only reads the scenes.
// Needs a current OpenGL 3.3 core context for its whole life.
class Renderer {
public:
    // The icons images name come from the rasteriser's data folders (none: no icon is drawn).
    explicit Renderer(IconRasterizer icons = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the default framebuffer of `window` pixels: the sky fills the window, the world
    // and the UI are drawn inside the game area.
    void Render(const std::vector<engine::Scene*>& scenes, glm::ivec2 window, const engine::GameArea& area);
    const RenderStats& LastFrame() const { return _stats; }
    void SetQuality(RenderQuality quality);
    // Per-pass timing and vertex and fragment counts of the frames drawn while it is enabled.
    PassProfiler& Profiler() { return _profiler; }

    // Reads the default framebuffer back and writes it as a PNG; false (logged) on failure.
    static bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size);
    // The framebuffer's pixels, RGBA rows from the top.
    static std::vector<unsigned char> ReadPixels(glm::ivec2 size);

private:
    FontSet _fonts;
    IconRasterizer _icons;
    PassProfiler _profiler;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    RenderStats _stats;
    int64_t _frame = 0;
};

}  // namespace platform::gl
