#pragma once

#include <optional>

namespace platform::sdl {

// What a frame's window events asked of the program, besides the pointer and the keys.
struct WindowEvents {
    bool quit = false;
    bool screenshot = false;  // F12
    bool resized = false;
    std::optional<bool> minimized;  // set when it changed
    std::optional<bool> focused;    // set when it changed
};

}  // namespace platform::sdl
