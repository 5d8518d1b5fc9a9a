#include "app/window/TerminalConsole.h"

#include "engine/services/DebugConsole.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace app {
namespace {

// A line longer than this is no command; it is dropped rather than grown without bound.
constexpr size_t kLongestLine = 1024;

}  // namespace

TerminalConsole::TerminalConsole(engine::DebugConsole& console) : _console(console) {
    std::printf("console: type a command here and Enter, or press F1 in the window (help lists them)\n");
    std::fflush(stdout);
}

void TerminalConsole::Poll() {
    while (!_closed) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || (fd.revents & (POLLIN | POLLHUP)) == 0) {
            return;
        }
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            _closed = true;  // the terminal is gone; the game plays on without its console
            return;
        }
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                RunLine(_pending);
                _pending.clear();
            } else if (_pending.size() < kLongestLine) {
                _pending.push_back(buffer[i]);
            }
        }
    }
}

void TerminalConsole::RunLine(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        return;
    }
    const std::string reply = _console.Execute(line);
    std::printf("%s\n", reply.c_str());
    std::fflush(stdout);
}

}  // namespace app
