/*
 * Owns the SDL subsystems, the window and its OpenGL 3.3 core context, and reports sizes in window
 * units and in drawable pixels. The constructor cleans up by hand before it throws, since the
 * destructor doesn't run for an object that was never completed.
 */
#include "platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace platform::sdl {

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    // Set before SDL starts, or SDL would install its own SIGINT and SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches come as finger events; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("Window: no audio device ({}); playing without sound", SDL_GetError());
    }
    // These attributes take effect only if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // Copied first, because the cleanup calls may replace SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
        throw std::runtime_error("the window cannot be made: " + error);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
        throw std::runtime_error("no OpenGL 3.3 context: " + error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    SetVsync(true);
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and both before the video subsystem.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
    SDL_Quit();
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::vec2 SdlWindow::PixelRatio() const {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    // A window without size would divide by zero; otherwise 1600 drawable pixels over 800 window
    // units give 2.
    if (window.x <= 0 || window.y <= 0) {
        return glm::vec2(1.0f);
    }
    return glm::vec2(drawable) / glm::vec2(window);
}

// Acts on the current context, so the constructor calls it after SDL_GL_MakeCurrent. If the driver
// refuses interval -1, plain vsync is requested.
void SdlWindow::SetVsync(bool on) {
    // Adaptive first where the driver has it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        return;
    }
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace platform::sdl
