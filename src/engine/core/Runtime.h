#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/RandomStreams.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/GlyphCoverage.h"

#include <memory>
#include <string>

namespace engine {

class PreferencesStore;
class DebugConsole;

// Size of the window or of the headless screen, in pixels.
struct Screen {
    int width = 1080;
    int height = 1920;
    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

// What every scene of the running program shares: time, wall clock, input, screen, random streams,
// the preferences store and the debug console. The app (or a test) owns it.
class Runtime {
public:
    Time time;
    Clock clock;
    Input input;
    Screen screen;
    RandomStreams random;
    PreferencesStore* store = nullptr;
    DebugConsole* console = nullptr;
    // Outside services (ads, purchases, reports, haptics, audio, connectivity, HTTP), local by default.
    Services services;
    // Which characters the UI's fonts draw; the app sets the answer of its renderer's fonts.
    std::shared_ptr<const GlyphCoverage> glyphs = std::make_shared<GlyphCoverage>();
    // Testers may open the console on screen (the window's --console); players never can.
    bool debugConsoleEnabled = false;
    std::string appVersion = "0.0.0";
    // The program runs without a window (tests, the driver, the bot).
    bool headless = true;

    // The application goes to the background (true) or comes back (false); it quits.
    Event<bool> OnApplicationPause;
    Event<> OnApplicationQuit;
    // Every scene has updated this frame (its sequences and tweens too); raised by EndFrame.
    Event<> OnFrameEnd;

    // Starts a frame that lasted realSeconds and hands over the service callbacks of earlier frames; the
    // scenes then update; EndFrame closes it.
    void BeginFrame(float realSeconds) {
        time.Advance(realSeconds);
        services.Update(realSeconds, time.FrameCount());
    }
    void EndFrame() {
        OnFrameEnd.Raise();
        input.EndFrame();
    }
};

}  // namespace engine
