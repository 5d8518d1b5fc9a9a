#pragma once

namespace platform::sdl {

// SIGINT and SIGTERM as a flag the frame loop reads, so quitting by signal saves like closing.
class QuitSignals {
public:
    // Installs the handlers (once per process).
    static void Install();
    static bool Raised();
};

}  // namespace platform::sdl
