#pragma once

#include "app/GameEnvironment.h"
#include "platform/gl/RenderQuality.h"

#include <filesystem>
#include <optional>

namespace app {

// How the game window runs. Every field has a default, so `RunWindow({})` plays normally.
struct WindowOptions {
    // Seed, data override folder and store folder (memoryStore and headless are ignored here).
    EnvironmentOptions environment;
    // Window size in screen coordinates (portrait by default).
    int width = 540;
    int height = 960;
    // Where F12 writes a PNG of the window (default: tidytrio-screenshot.png in the current folder).
    // With screenshotAfterSeconds, the program writes it that many seconds after the start and quits
    // (saving, as on close).
    std::optional<std::filesystem::path> screenshotFile;
    std::optional<double> screenshotAfterSeconds;
    // Rewritten every second (and on quit) with the level, the items' ids, states and window
    // positions, and the tray, for scripts that drive the window from outside.
    std::optional<std::filesystem::path> stateFile;
    // Measuring: once the board is up and warmupSeconds have passed, times this many frames (0: play
    // on), then quits; with report set, prints the mean frame time and draw calls.
    // Reads testers' console commands typed in the terminal (replies print there).
    bool console = false;
    int frames = 0;
    bool report = false;
    // With report: also times each drawing pass and counts its vertices and fragments.
    bool passes = false;
    double warmupSeconds = 2.0;
    // The drawing quality asked for (remembered); unset, the remembered one or the renderer's default.
    std::optional<platform::gl::RenderQuality> quality;
};

}  // namespace app
