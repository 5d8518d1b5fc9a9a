/*
 * Binds the window mode's options to the fields of one WindowOptions, together with their help
 * texts. The constructor only registers them; the callbacks of --size and --quality hold the
 * struct by reference and fill it when called, so it must still exist then. RunWindow reads the
 * result and applies some of the defaults named in the help, so the two have to change together.
 */
#include "app/window/WindowCommandLine.h"

#include <limits>
#include <string>

namespace app {
namespace {

// A ceiling no real wait comes near, so in practice only the lower bound of 0 limits --after and
// --warmup.
constexpr double kAnySeconds = std::numeric_limits<double>::max();

// "540x960": a width and a height the window can have.
bool ReadSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    // For "540x960" the x is at 3, giving "540" and "960". Both sides must lie in 64 to 8192, ends
    // included; "540x20" fails only after the numbers were read, so the outputs count only on
    // true.
    return x != std::string_view::npos && CommandLine::ReadWholeNumber(text.substr(0, x), width) &&
           CommandLine::ReadWholeNumber(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
           width <= 8192 && height <= 8192;
}

}  // namespace

WindowCommandLine::WindowCommandLine(WindowOptions& options)
    : _line("tidytrio", "Tidy Trio: play in a window") {
    _line.AddEnvironment(
        options.environment, "the seed of every random draw, so a session can be repeated",
        "where progress is kept (default: $XDG_DATA_HOME/tidytrio or ~/.local/share/tidytrio)");
    // When not given, RunWindow falls back to Live for the ads and for the network.
    _line.AddAds(options.environment,
                 "how the house ads fill: live (default: some loads go unfilled, loads take a varying "
                 "time) or deterministic (every load fills at once)");
    _line.AddNetwork(options.environment,
                     "whether the internet is reachable: live (default: asks the address of "
                     "connectivity.json), or online or offline at once");
    _line.AddFlag("--console", options.console,
                  "lets testers open the console (F1 in the window, or typed in the terminal)");
    _line.AddValue("--size", "WxH", "a size like 540x960", "the window's size (default 540x960, portrait)",
                   [&options](const std::string& word) {
                       int width = 0;
                       int height = 0;
                       // Read into locals first, so a rejected size leaves the options' width and
                       // height as they were.
                       if (!ReadSize(word, width, height)) {
                           return false;
                       }
                       options.width = width;
                       options.height = height;
                       return true;
                   });
    _line.AddPath("--screenshot", options.screenshotFile, "FILE",
                  "where F12 writes a PNG of the window (default tidytrio-screenshot.png)");
    // Counted from the window's start, not from the board; 0 takes the picture after the first
    // frame drawn.
    _line.AddSeconds("--after", options.screenshotAfterSeconds, 0.0, kAnySeconds, "a number of seconds",
                     "with --screenshot: writes the PNG SECONDS after the start, then quits (saving)");
    _line.AddPath("--state-file", options.stateFile, "FILE",
                  "rewrites FILE every second with the level, the items' window positions and the tray");
    // A count above 0 also turns vsync off and makes each frame wait for the drawing to finish, so
    // the times show the real cost.
    _line.AddCount("--frames", options.frames,
                   "once the board is up, times N frames and quits (with --report: prints them)");
    _line.AddFlag("--report", options.report,
                  "with --frames: prints the mean and worst frame time, dropped frames and draw calls");
    _line.AddFlag("--passes", options.passes,
                  "with --report: also times each drawing pass and counts its vertices and fragments");
    _line.AddValue("--quality", "low|high", "low or high",
                   "drawing quality, remembered (default: low on a software renderer, else high)",
                   [&options](const std::string& word) {
                       // An unknown word yields an empty optional, which is what rejects it.
                       options.quality = platform::gl::RenderQualityNamed(word);
                       return options.quality.has_value();
                   });
    // The wait starts at the first frame that finds the game shown: seen at 3.1 s with a warm-up
    // of 2, timing begins at 5.1 s.
    _line.AddSeconds("--warmup", options.warmupSeconds, 0.0, kAnySeconds, "a number of seconds",
                     "with --frames: seconds to wait once the board is up before timing (default 2)");
    _line.SetFooter(
        "Other modes:\n"
        "  tidytrio --headless --help   run without a window, following a script\n"
        "  tidytrio bot --help          let the bot play levels and report them\n");
}

}  // namespace app
