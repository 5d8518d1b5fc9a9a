/*
 * Sets a flag on SIGINT or SIGTERM and never clears it; the handler does nothing else, since
 * little is allowed inside one.
 */
#include "platform/sdl/QuitSignals.h"

#include <csignal>

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t g_quitRequested = 0;

extern "C" void OnQuitSignal(int) {
    g_quitRequested = 1;
}

}  // namespace

void QuitSignals::Install() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignals::Raised() {
    return g_quitRequested != 0;
}

}  // namespace platform::sdl
