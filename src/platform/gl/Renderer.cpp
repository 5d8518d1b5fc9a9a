/*
 * Runs one frame from start to end: it resets the figures, lets the scene renderer draw the first
 * scene that has a usable camera, and lays the UI of all scenes over it. It can also read the
 * window's pixels back and store them as a PNG. The frame counter it advances is passed to both
 * renderers as their clock.
 */
#include "platform/gl/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiRenderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace platform::gl {

Renderer::Renderer(IconRasterizer icons)
    : _icons(std::move(icons)),
      _scene(std::make_unique<SceneRenderer>()),
      _ui(std::make_unique<UiRenderer>(_fonts, _icons)) {}

// Defined here because the unique_ptr members need the full SceneRenderer and UiRenderer types to
// delete them.
Renderer::~Renderer() = default;

// The area's origin counts from the top, so its y is flipped: a window 800 high with an area at y
// 50 and 600 high gets a viewport at y 150.
void Renderer::Render(const std::vector<engine::Scene*>& scenes, glm::ivec2 window,
                      const engine::GameArea& area) {
    ++_frame;
    _stats = RenderStats{};
    // GL viewports count from the bottom-left corner.
    const glm::ivec4 viewport(area.origin.x, window.y - area.origin.y - area.size.y, area.size.x,
                              area.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    bool drewWorld = false;
    for (engine::Scene* scene : scenes) {
        if (_scene->Render(*scene, window, viewport, _frame, _stats, _profiler)) {
            drewWorld = true;
            break;
        }
    }
    if (!drewWorld) {
        // With no world drawn, nothing else would clear the last frame's colour and depth before
        // the UI.
        _scene->ClearBackground(glm::vec4(0.55f, 0.77f, 0.91f, 1.0f), _stats);
    }
    _ui->Render(scenes, viewport, _frame, _stats, _profiler);
    _profiler.EndFrame();
}

void Renderer::SetQuality(RenderQuality quality) {
    _scene->SetQuality(quality);
}

std::vector<unsigned char> Renderer::ReadPixels(glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom; pictures run from the top.
    std::vector<unsigned char> line(row);
    // An odd height leaves the middle row in place: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < size.y / 2; ++y) {
        unsigned char* a = pixels.data() + row * static_cast<size_t>(y);
        unsigned char* b = pixels.data() + row * static_cast<size_t>(size.y - 1 - y);
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    // Blending leaves arbitrary alpha in the framebuffer, which would make the picture
    // see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    return pixels;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    // Checked before ReadPixels, whose casts to size_t would turn a negative size into a huge one.
    if (size.x <= 0 || size.y <= 0) {
        engine::Log::Error("Screenshot: the window has no size");
        return false;
    }
    const auto pixels = ReadPixels(size);
    std::error_code ec;
    if (file.has_parent_path()) {
        // An error here is not reported by itself; it shows when the write below fails.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4)) {
        engine::Log::Error("Screenshot: cannot write {}", file.string());
        return false;
    }
    engine::Log::Info("Screenshot: wrote {} ({} x {})", file.string(), size.x, size.y);
    return true;
}

}  // namespace platform::gl
