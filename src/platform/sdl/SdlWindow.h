#pragma once

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace platform::sdl {

// The game's SDL window with its OpenGL 3.3 core context: resizable, high-DPI aware. Creating it
// starts SDL's video (audio failing is never fatal).
class SdlWindow {
public:
    // Throws std::runtime_error when no window or context can be made.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pixels of the drawing surface, and screen coordinates of the window (they differ on high DPI).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Drawable pixels per window coordinate.
    glm::vec2 PixelRatio() const;
    void SetVsync(bool on);
    void Swap();
    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace platform::sdl
