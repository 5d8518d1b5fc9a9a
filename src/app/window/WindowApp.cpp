#include "app/window/WindowApp.h"

#include "app/GameEnvironment.h"
#include "app/window/FrameMeter.h"
#include "app/window/FramePacer.h"
#include "app/window/QualitySetting.h"
#include "app/window/TerminalConsole.h"
#include "app/window/WindowStateFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GameArea.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiLayout.h"
#include "game/GameSession.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemsFeature.h"
#include "platform/desktop/XdgAddressOpener.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {
namespace {

using platform::gl::Renderer;
using platform::sdl::QuitSignals;
using platform::sdl::SdlInput;
using platform::sdl::SdlWindow;
using platform::sdl::WindowEvents;

// Seconds between two writes of the state file while the loop runs.
constexpr double kStateFilePeriod = 1.0;
// The most time one frame hands to the game, in seconds: after a stall of 2 s the game moves on by
// 0.25 s, not by the whole gap.
constexpr float kLongestFrame = 0.25f;
// How long the loop sleeps between looks at the window's events while the game is in the background.
constexpr Uint32 kBackgroundNapMilliseconds = 50;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The window's frame loop over one game environment.
class WindowApp {
public:
    WindowApp(GameEnvironment& environment, const WindowOptions& options)
        : _environment(environment),
          _options(options),
          _window("Tidy Trio", options.width, options.height),
          _renderer(platform::gl::IconRasterizer(environment.files)) {
        _window.SetVsync(options.frames <= 0);
        RefreshScreen();
        ChooseQuality();
        if (options.console) {
            environment.runtime.debugConsoleEnabled = true;
            _console.emplace(environment.console);
        }
        _session = std::make_unique<game::GameSession>(environment.runtime, environment.data,
                                                       game::GameSession::FirstScene::Loader);
    }

    int Run();

private:
    bool PumpEvents();
    void RefreshScreen();
    void ChooseQuality();
    engine::PhysicsWorld* Physics();
    void SetBackground(bool background);
    void Frame(float realSeconds);
    void AfterFrame(double frameSeconds);
    void WriteState();
    void WriteStateWhenDue();
    // Saves as a close does and prints the report; the program's exit code (1 when a report was
    // asked for and no frame was timed).
    int Quit();
    int ItemCount() const;

    GameEnvironment& _environment;
    // Only a reference: the caller's options must outlive this object.
    const WindowOptions& _options;
    // Declared before the renderer and the session, so it is made before them and destroyed after
    // them.
    SdlWindow _window;
    Renderer _renderer;
    std::unique_ptr<game::GameSession> _session;  // the loader scene, then the game scene
    SdlInput _input;
    FrameMeter _meter;
    FramePacer _pacer;
    engine::GameArea _area;
    std::optional<TerminalConsole> _console;
    Uint64 _start = SDL_GetPerformanceCounter();
    // Far enough in the past that the first check finds a write due.
    double _lastStateWrite = -1.0e9;
    // The time from which frames are measured, in seconds since the start; negative until the game
    // is first shown.
    double _measureFrom = -1.0;
    double _updateSeconds = 0.0;
    double _renderSeconds = 0.0;
    double _physicsSeconds = 0.0;
    bool _minimized = false;
    bool _focused = true;
    bool _background = false;
    bool _done = false;
    bool _screenshotRequested = false;
};

void WindowApp::RefreshScreen() {
    const glm::ivec2 drawable = _window.DrawableSize();
    // A minimised window reports no size; the game keeps the last one.
    if (drawable.x > 0 && drawable.y > 0) {
        // The game sees only its area: a window wider or taller than the shapes the game is laid out
        // for shows sky around it.
        _area = engine::GameArea::Fit(drawable, game::levels::BoxEnlargeLogic::kNarrowestAspect,
                                      game::levels::BoxEnlargeLogic::kWidestAspect);
        _environment.runtime.screen.width = _area.size.x;
        _environment.runtime.screen.height = _area.size.y;
        _input.SetGameArea(_area);
    }
}

void WindowApp::ChooseQuality() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The driver may return no name, and a string view must not be made from a null pointer, so an
    // empty text stands in.
    const auto quality =
        QualitySetting::Choose(_options.quality, _environment.runtime.store, renderer ? renderer : "");
    _renderer.SetQuality(quality);
    engine::Log::Info("Window: drawing at {} quality on {}", platform::gl::NameOf(quality),
                      renderer ? renderer : "an unnamed renderer");
}

engine::PhysicsWorld* WindowApp::Physics() {
    // Null while only the loader scene exists, so callers must check it.
    return _session->HasGameScene() ? &_session->Scene().Physics().World() : nullptr;
}

void WindowApp::SetBackground(bool background) {
    // Called for every batch of events, but the pause event is raised only on a change.
    if (background != _background) {
        _background = background;
        engine::Log::Info("Window: the game goes to the {}", background ? "background" : "foreground");
        _environment.runtime.OnApplicationPause.Raise(background);
    }
}

bool WindowApp::PumpEvents() {
    engine::Runtime& runtime = _environment.runtime;
    _input.BeginFrame(runtime.input);
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _input.Handle(event, runtime.input, _window.PixelRatio(), _window.DrawableSize(), events);
    }
    if (events.resized) {
        RefreshScreen();
    }
    if (events.screenshot) {
        _screenshotRequested = true;
    }
    // A batch without a minimise or focus event leaves these values empty, and the earlier state
    // holds.
    _minimized = events.minimized.value_or(_minimized);
    _focused = events.focused.value_or(_focused);
    // Either condition is enough: a window that is restored but has no focus stays in the
    // background.
    SetBackground(_minimized || !_focused);
    return !events.quit && !QuitSignals::Raised();
}

void WindowApp::Frame(float realSeconds) {
    engine::PhysicsWorld* physics = Physics();
    if (physics) {
        // The cap comes from the costs of earlier frames and has to be set before the step that
        // uses it.
        physics->SetMaxSubsteps(_pacer.MaxSteps());
    }
    const int64_t stepsBefore = physics ? physics->StepCount() : 0;
    const Uint64 a = SDL_GetPerformanceCounter();
    _session->Step(realSeconds);
    const Uint64 b = SDL_GetPerformanceCounter();
    // The step may have switched scenes: count steps only in the world that was stepped.
    const int steps =
        physics && physics == Physics() ? static_cast<int>(physics->StepCount() - stepsBefore) : 0;
    // This is the time simulated, not the time it cost: two steps of 1/60 s give about 0.033 s
    // however long they took to compute.
    _physicsSeconds = steps * static_cast<double>(engine::PhysicsWorld::kFixedStep);
    const glm::ivec2 size = _window.DrawableSize();
    if (size.x > 0 && size.y > 0) {
        _renderer.Render(_session->Scenes().DrawOrder(), size, _area);
        if (_options.frames > 0) {
            glFinish();  // so the measured render time is the drawing, not only its submission
        }
    }
    const Uint64 c = SDL_GetPerformanceCounter();
    _updateSeconds = Seconds(a, b);
    _renderSeconds = Seconds(b, c);
    // Without a game scene the step count is 0, which updates the drawing cost and leaves the step
    // cost as it was.
    _pacer.Observe(steps, _updateSeconds, _renderSeconds);
}

int WindowApp::ItemCount() const {
    auto* items = _session->HasGameScene() ? _session->Scene().Find<game::items::ItemsFeature>() : nullptr;
    return items ? static_cast<int>(items->items.size()) : 0;
}

void WindowApp::WriteState() {
    if (!_options.stateFile) {
        return;
    }
    const auto state = WindowStateFile::Capture(*_session, _area, _window.PixelRatio(),
                                                Seconds(_start, SDL_GetPerformanceCounter()));
    WindowStateFile::Write(*_options.stateFile, state);
}

void WindowApp::WriteStateWhenDue() {
    const double now = Seconds(_start, SDL_GetPerformanceCounter());
    // The time is noted before writing, so a failed write is tried again after a full period and
    // not on every frame.
    if (now - _lastStateWrite >= kStateFilePeriod) {
        _lastStateWrite = now;
        WriteState();
    }
}

void WindowApp::AfterFrame(double frameSeconds) {
    const double now = Seconds(_start, SDL_GetPerformanceCounter());
    const bool due = _options.screenshotAfterSeconds && now >= *_options.screenshotAfterSeconds;
    // This runs before the swap, while the frame just drawn is still in the back buffer; after a
    // swap that buffer's content is undefined.
    if (due || _screenshotRequested) {
        _screenshotRequested = false;
        Renderer::SaveScreenshot(_options.screenshotFile.value_or("tidytrio-screenshot.png"),
                                 _window.DrawableSize());
        // Only the timed screenshot ends the program; one asked for by key lets the game go on.
        _done = _done || due;
    }
    WriteStateWhenDue();
    if (_options.frames > 0 && _session->GameShown()) {
        // The first frame with the game shown only sets the start: shown at 5 s with a warm-up of
        // 2 s, samples are taken from the first frame at or after 7 s.
        if (_measureFrom < 0.0) {
            _measureFrom = now + _options.warmupSeconds;
        } else if (now >= _measureFrom) {
            _meter.Add(FrameSample{frameSeconds, _updateSeconds, _renderSeconds,
                                   _renderer.LastFrame().drawCalls, _renderer.LastFrame().meshInstances,
                                   _physicsSeconds});
            _done = _done || _meter.Frames() >= _options.frames;
            // The passes are timed over the same frames as the whole (from the next one on).
            _renderer.Profiler().SetEnabled(_options.report && _options.passes && !_done);
        }
    }
}

int WindowApp::Quit() {
    // The store saves on quit, as it does when the player closes the window.
    _environment.runtime.OnApplicationQuit.Raise();
    WriteState();
    if (!_options.report) {
        return 0;
    }
    if (_meter.Frames() == 0) {
        // Whoever measures must not take the silence for a figure.
        std::fprintf(stderr,
                     "tidytrio: no frame was timed: the program ended before the game showed and its "
                     "%.1f s of warm-up had passed\n",
                     _options.warmupSeconds);
        return 1;
    }
    const glm::ivec2 size = _window.DrawableSize();
    std::printf("%s\n", _meter.Report(ItemCount(), size.x, size.y).c_str());
    if (_options.passes) {
        std::printf("%s", _renderer.Profiler().Report().c_str());
    }
    std::fflush(stdout);
    return 0;
}

int WindowApp::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_done && PumpEvents()) {
        if (_background) {
            // As on a phone, the game gets no frames in the background (its level time, tweens
            // and physics stand still); the wall clock goes on, and the time away is no frame's.
            SDL_Delay(kBackgroundNapMilliseconds);
            WriteStateWhenDue();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double frameSeconds = Seconds(last, now);
        last = now;
        Frame(std::clamp(static_cast<float>(frameSeconds), 0.0f, kLongestFrame));
        if (_console) {
            _console->Poll();
        }
        AfterFrame(frameSeconds);
        _window.Swap();
    }
    return Quit();
}

}  // namespace

int RunWindow(const WindowOptions& options) {
    // Bad data and a store that cannot open are reported by the program's entry, as in every mode.
    QuitSignals::Install();
    EnvironmentOptions environmentOptions = options.environment;
    environmentOptions.headless = false;
    environmentOptions.memoryStore = false;
    environmentOptions.ads = environmentOptions.ads.value_or(engine::LocalAdService::Mode::Live);
    environmentOptions.network = environmentOptions.network.value_or(NetworkMode::Live);
    GameEnvironment environment(environmentOptions);
    // A person at the window gets the pages the game opens in their own browser.
    environment.runtime.services.Replace(std::make_unique<platform::desktop::XdgAddressOpener>());
    // Every icon the UI names must draw, or the window would show gaps: checked before it opens.
    platform::gl::IconRasterizer(environment.files)
        .CheckAll(engine::UiLayout::IconNames(environment.data.ui));
    WindowApp app(environment, options);
    return app.Run();
}

}  // namespace app
