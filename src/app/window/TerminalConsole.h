#pragma once

#include <string>

namespace engine {
class DebugConsole;
}

namespace app {

// The testers' console of the window: command lines typed in the terminal that started the game run
// on the game's console between frames, and the replies print there. Reading never blocks the frame.
class TerminalConsole {
public:
    explicit TerminalConsole(engine::DebugConsole& console);

    // Runs every complete line typed since the last call.
    void Poll();

private:
    void RunLine(const std::string& line);

    engine::DebugConsole& _console;
    std::string _pending;
    bool _closed = false;
};

}  // namespace app
