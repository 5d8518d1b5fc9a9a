/*
 * Turns SIGINT and SIGTERM into a flag for the frame loop to poll, as a signal handler may do
 * little else.
 */
#include "app/window/QuitSignals.h"

#include <csignal>

namespace app {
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

}  // namespace app
