#pragma once

#include "app/window/WindowOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Plays the game in a window: the loader first, then the game scene, with real frame times, the
// mouse or a finger as the pointer, and the keyboard. Minimising the window or losing focus sends
// the game to the background; closing it, SIGINT or SIGTERM quits (the record is saved).
// Returns 0 after a normal quit. Throws engine::DataError on bad game data and std::runtime_error
// when no window or GL context can be made; the program reports either and exits with 2.
int RunWindow(const WindowOptions& options);

// Reads the window's command-line words (--seed N, --data DIR, --store DIR, --size WxH,
// --console, --screenshot FILE, --after SECONDS, --state-file FILE, --frames N, --report, --warmup SECONDS).
// Returns false with a message on an unknown or bad word.
bool ParseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        std::string& error);

}  // namespace app
