#pragma once

#include "app/window/WindowOptions.h"

namespace app {

// Plays the game in a window: the loader first, then the game scene, with real frame times, the
// mouse or a finger as the pointer, and the keyboard. Minimising the window or losing focus sends
// the game to the background; closing it, SIGINT or SIGTERM quits (the record is saved).
// Returns 0 after a normal quit. Throws engine::DataError on bad game data and std::runtime_error
// when no window or GL context can be made; the program reports either and exits with 2.
int RunWindow(const WindowOptions& options);

}  // namespace app
