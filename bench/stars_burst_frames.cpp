// The window's frame time while a burst of stars flies to the counter, against frames without one.
// It runs the game as the window program does (the real game scene in an SDL window, drawn by the GL
// renderer, each frame stepped by its real length, glFinish before the clock is read, as under
// --frames), on a player who has finished LEVELS levels (a board of 150 items by default). Once the
// heap has settled it times FRAMES frames without stars, then starts BURSTS bursts one after another
// and times every frame from the one that sets a burst's first star off to the one where its last
// star lands. A burst starts as a match's stars start one: StarsFeature::AddStars(STARS), whose event
// makes the counter's view send that many stars along its path. Every star sets off at once (the
// shipped effect lets 0.08 s pass between two: --between sets it); the level's clock is made long
// enough never to run out during the run. A board of another size than the level's stops the bench
// with an error. Needs a display (bench/stars_burst.sh starts Xvfb).
// With --coins N it times the lobby instead: frames without a flight, then BURSTS flights of N coins
// to the coin counter, as a chest's claim starts one (CollectStuffEffectFeature::CollectStuff with
// the coins already in the balance), each timed from its first icon to the counter's catching up.
// Usage: stars_burst_frames [--size WxH] [--stars N] [--bursts N] [--frames N] [--levels N]
//                           [--between SECONDS] [--settle SECONDS] [--quality low|high] [--coins N]

#include "app/GameEnvironment.h"
#include "app/window/FrameMeter.h"
#include "app/window/FramePacer.h"
#include "app/window/QualitySetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GameArea.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/stars/StarsViewLogic.h"
#include "game/wallet/CoinsFeature.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct Options {
    int width = 1080;
    int height = 1920;
    int stars = 2000;
    int bursts = 3;
    int frames = 120;
    int levels = 16;
    float between = 0.0f;
    float settle = 8.0f;  // game seconds the heap gets to come to rest
    int coins = 0;        // above 0: coin flights in the lobby instead of stars over a board
    std::optional<platform::gl::RenderQuality> quality;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) != 2) {
                throw std::runtime_error("--size wants WxH");
            }
        } else if (key == "--stars") {
            o.stars = std::stoi(value);
        } else if (key == "--bursts") {
            o.bursts = std::stoi(value);
        } else if (key == "--frames") {
            o.frames = std::stoi(value);
        } else if (key == "--levels") {
            o.levels = std::stoi(value);
        } else if (key == "--between") {
            o.between = std::stof(value);
        } else if (key == "--coins") {
            o.coins = std::stoi(value);
        } else if (key == "--settle") {
            o.settle = std::stof(value);
        } else if (key == "--quality") {
            o.quality = platform::gl::RenderQualityNamed(value);
            if (!o.quality) {
                throw std::runtime_error("--quality wants low or high");
            }
        } else {
            throw std::runtime_error("unknown option " + key);
        }
    }
    return o;
}

// The window program's frame, as WindowApp runs it: the game stepped by the real time since the
// last frame (at most a quarter of a second), drawn, finished and swapped.
class FrameLoop {
public:
    FrameLoop(game::GameSession& session, platform::sdl::SdlWindow& window, platform::gl::Renderer& renderer,
              engine::GameArea area)
        : _session(session), _window(window), _renderer(renderer), _area(area) {}

    app::FrameSample Frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        engine::PhysicsWorld& physics = _session.Scene().Physics().World();
        physics.SetMaxSubsteps(_pacer.MaxSteps());
        const int64_t stepsBefore = physics.StepCount();
        const auto start = Clock::now();
        const float real = static_cast<float>(std::clamp(SecondsBetween(_last, start), 0.0, 0.25));
        _last = start;
        _session.Step(real);
        const auto stepped = Clock::now();
        _renderer.Render(_session.Scenes().DrawOrder(), _window.DrawableSize(), _area);
        glFinish();
        const auto drawn = Clock::now();
        _window.Swap();
        const auto end = Clock::now();
        const int steps = static_cast<int>(physics.StepCount() - stepsBefore);
        app::FrameSample sample{SecondsBetween(start, end),
                                SecondsBetween(start, stepped),
                                SecondsBetween(stepped, drawn),
                                _renderer.LastFrame().drawCalls,
                                _renderer.LastFrame().meshInstances,
                                steps * static_cast<double>(engine::PhysicsWorld::kFixedStep)};
        _pacer.Observe(steps, sample.updateSeconds, sample.renderSeconds);
        return sample;
    }

private:
    game::GameSession& _session;
    platform::sdl::SdlWindow& _window;
    platform::gl::Renderer& _renderer;
    engine::GameArea _area;
    app::FramePacer _pacer;
    Clock::time_point _last = Clock::now();
};

// The lobby's frames without a flight, then flights of o.coins coins to the counter one after another.
int TimeCoinFlights(const Options& o, game::GameSession& session, platform::sdl::SdlWindow& window,
                    platform::gl::Renderer& renderer, engine::GameArea area, const char* name) {
    auto& coins = *session.Scene().Find<game::wallet::CoinsFeature>();
    auto& collect = *session.Scene().Find<game::collect::CollectStuffEffectFeature>();
    // The game start's interstitial, if the gate shows one, ends before the timing.
    for (int i = 0; i < 60 * 30 && session.Runtime().time.IsHeld(); ++i) {
        session.Step();
    }
    if (session.Runtime().time.IsHeld()) {
        throw std::runtime_error("the game's time stays held in the lobby");
    }
    FrameLoop loop(session, window, renderer, area);
    for (int i = 0; i < 30; ++i) {
        loop.Frame();
    }
    const glm::ivec2 size = window.DrawableSize();
    std::printf("%s renderer, the lobby\n", name ? name : "unnamed");
    app::FrameMeter quiet;
    for (int i = 0; i < o.frames; ++i) {
        quiet.Add(loop.Frame());
    }
    std::printf("no flight:   %s\n", quiet.Report(0, size.x, size.y).c_str());
    app::FrameMeter all;
    for (int burst = 1; burst <= o.bursts; ++burst) {
        app::FrameMeter meter;
        coins.AddCoins(o.coins, false, game::wallet::EnumCoinsItem::Console);
        collect.CollectStuff(game::collect::EnumStuff::CoinsAtLobby, o.coins);
        int most = 0;
        for (int frames = 0; coins.coinsVisible < coins.coins && frames < 60 * 60; ++frames) {
            const app::FrameSample sample = loop.Frame();
            meter.Add(sample);
            all.Add(sample);
            most = std::max(most, collect.IconsInFlight());
        }
        std::printf("flight %2d:   %s; %d coins in the air at most\n", burst,
                    meter.Report(0, size.x, size.y).c_str(), most);
        for (int i = 0; i < 60; ++i) {
            loop.Frame();  // the label's fade and the counter's bounce end before the next flight
        }
    }
    std::printf("all flights: %s\n", all.Report(0, size.x, size.y).c_str());
    return 0;
}

int Run(const Options& o) {
    engine::Log::SetConsoleEnabled(false);
    app::EnvironmentOptions environmentOptions;
    environmentOptions.seed = 1;
    environmentOptions.memoryStore = true;
    environmentOptions.headless = false;
    environmentOptions.ads = engine::LocalAdService::Mode::Deterministic;
    app::GameEnvironment environment(environmentOptions);
    environment.data.stars.addStarsEffect.delayBetweenStars = o.between;
    environment.data.timer.secondsPerItemPair = 3600.0f;

    platform::sdl::SdlWindow window("Tidy Trio: stars burst", o.width, o.height);
    window.SetVsync(false);
    platform::gl::Renderer renderer(platform::gl::IconRasterizer(environment.files));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto quality = app::QualitySetting::Choose(o.quality, environment.runtime.store, name ? name : "");
    renderer.SetQuality(quality);
    const auto area =
        engine::GameArea::Fit(window.DrawableSize(), game::levels::BoxEnlargeLogic::kNarrowestAspect,
                              game::levels::BoxEnlargeLogic::kWidestAspect);
    environment.runtime.screen.width = area.size.x;
    environment.runtime.screen.height = area.size.y;

    // A new player's first launch, the levels marked finished, and the next launch's play button.
    game::GameSession session(environment.runtime, environment.data);
    session.Step();
    environment.console.Execute(fmt::format("levels {}", o.levels));
    session.Relaunch();
    session.Step();
    if (o.coins > 0) {
        return TimeCoinFlights(o, session, window, renderer, area, name);
    }
    auto* play = session.Scene().FindObject("Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn");
    if (!play) {
        throw std::runtime_error("no play button in the lobby");
    }
    session.TapAt(play->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    auto& stars = *session.Scene().Find<game::stars::StarsFeature>();
    const auto& view = *session.Scene().Find<game::stars::StarsViewLogic>();
    if (levels.state != game::levels::EnumLevelState::Running || !stars.starsEnabled) {
        throw std::runtime_error("the play button started no level with stars");
    }
    session.StepSeconds(o.settle);  // the heap settles

    FrameLoop loop(session, window, renderer, area);
    for (int i = 0; i < 30; ++i) {
        loop.Frame();  // shaders, glyphs and buffers made before the timing
    }
    const glm::ivec2 size = window.DrawableSize();
    const int items = static_cast<int>(session.Scene().Find<game::items::ItemsFeature>()->items.size());
    if (items != levels.generatedItemsCount) {
        throw std::runtime_error(fmt::format("the board holds {} items, not the {} of level {}", items,
                                             levels.generatedItemsCount, o.levels + 1));
    }
    std::printf("%s renderer, %s quality\n", name ? name : "unnamed",
                std::string(platform::gl::NameOf(quality)).c_str());

    app::FrameMeter quiet;
    for (int i = 0; i < o.frames; ++i) {
        quiet.Add(loop.Frame());
    }
    std::printf("no stars:   %s\n", quiet.Report(items, size.x, size.y).c_str());

    app::FrameMeter all;
    for (int burst = 1; burst <= o.bursts; ++burst) {
        app::FrameMeter meter;
        const int landedBefore = stars.starsVisibleCount;
        stars.AddStars(o.stars);
        size_t most = 0;
        double spawnFrame = 0.0;
        double landingFrame = 0.0;
        int frames = 0;
        // Until every star of the burst has landed (the shown count has caught up), at most a minute.
        while (stars.starsVisibleCount < landedBefore + o.stars && frames < 60 * 60) {
            const size_t before = view.StarsInFlight().size();
            const int landed = stars.starsVisibleCount;
            const app::FrameSample sample = loop.Frame();
            ++frames;
            if (before == 0 && view.StarsInFlight().empty() && stars.starsVisibleCount == landed) {
                continue;  // the effect's delay before the first star sets off
            }
            meter.Add(sample);
            all.Add(sample);
            most = std::max(most, view.StarsInFlight().size());
            if (view.StarsInFlight().size() > before) {
                spawnFrame = std::max(spawnFrame, sample.frameSeconds);
            }
            if (stars.starsVisibleCount > landed) {
                landingFrame = std::max(landingFrame, sample.frameSeconds);
            }
        }
        std::printf(
            "burst %2d:   %s; %zu stars in flight at most; worst frame that set stars off %.2f ms, that "
            "landed stars %.2f ms\n",
            burst, meter.Report(items, size.x, size.y).c_str(), most, spawnFrame * 1000.0,
            landingFrame * 1000.0);
        for (int i = 0; i < 30; ++i) {
            loop.Frame();  // the counter's last bounce ends before the next burst
        }
    }
    std::printf("all bursts: %s\n", all.Report(items, size.x, size.y).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stars_burst_frames: %s\n", e.what());
        return 1;
    }
}
