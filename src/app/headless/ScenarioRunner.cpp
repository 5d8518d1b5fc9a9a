/*
 * Plays the steps of a parsed scenario on a game session, turning them into pointer, key, clock,
 * ad and network changes and stepping frames so the game can react. Run makes sure the loader has
 * been played, then passes the steps in order to RunStep until one fails or the script has quit.
 * Two flags carry over between steps: one holds back frame-running steps while the game is in the
 * background, the other ends the script. The wall clock is set before the session is made, because
 * a repeatable run depends on it.
 */
#include "app/headless/ScenarioRunner.h"

#include "app/headless/StateDump.h"
#include "engine/core/DataReader.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInputSystem.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace app {
namespace {

using Verb = ScenarioStep::Verb;

// A fixed start for the wall clock, so the same script gives the same run.
constexpr double kScriptClockStartUnixSeconds = 1'798'761'600.0;  // 2027-01-01T00:00:00Z

// Names match exactly, capitals included. The parser accepts any text for a key, so an unknown
// name shows up here, when its step is played, and not when the script is loaded.
std::optional<engine::Key> KeyNamed(const std::string& name) {
    static const std::map<std::string, engine::Key> keys = {
        {"Space", engine::Key::Space},   {"Escape", engine::Key::Escape},
        {"Return", engine::Key::Return}, {"Backspace", engine::Key::Backspace},
        {"Tab", engine::Key::Tab},       {"Backquote", engine::Key::Backquote},
        {"Left", engine::Key::Left},     {"Right", engine::Key::Right},
        {"Up", engine::Key::Up},         {"Down", engine::Key::Down},
        {"F1", engine::Key::F1},         {"F2", engine::Key::F2},
        {"F3", engine::Key::F3},         {"F4", engine::Key::F4},
    };
    auto it = keys.find(name);
    return it == keys.end() ? std::nullopt : std::optional<engine::Key>(it->second);
}

// Steps that play frames of the game: none of them can run while it is in the background.
bool RunsFrames(Verb verb) {
    switch (verb) {
        case Verb::ClockSet:
        case Verb::ClockAdvance:
        case Verb::Background:
        // Foreground does step a frame, but RunStep clears the background flag first; refusing it
        // here would leave a script with a relaunch as its one way back.
        case Verb::Foreground:
        case Verb::Quit:
        case Verb::Relaunch:
        case Verb::Console:
        case Verb::Dump:
            return false;
        // A verb not listed above counts as running frames, so a newly added one is refused in the
        // background until it is put in the list.
        default:
            return true;
    }
}

}  // namespace

ScenarioRunner::ScenarioRunner(const EnvironmentOptions& options) : _environment(options) {
    auto& runtime = _environment.runtime;
    runtime.clock.SetUtc(engine::DateTime::FromUnixSeconds(kScriptClockStartUnixSeconds));
    runtime.clock.SetLocalOffsetSeconds(0);
    // Never the host's clock: the wall clock moves with the fixed-step frames, so a run repeats.
    runtime.clock.FollowRealTime(runtime.time);
    // The session comes last, so that whatever its construction reads from the clock is already
    // the script's time and not the host's.
    _session = std::make_unique<game::GameSession>(runtime, _environment.data,
                                                   game::GameSession::FirstScene::Loader);
}

void ScenarioRunner::Start() {
    // Run calls this too, so a caller may start the game by hand first and the loader still plays
    // once.
    if (!_started) {
        _started = true;
        _session->RunLoader();
    }
}

bool ScenarioRunner::Run(const ScenarioScript& script, std::string& error) {
    Start();
    for (const ScenarioStep& step : script.steps) {
        // Steps after a quit are left unplayed, a relaunch among them, and the run still counts as
        // a success. The flag is not cleared here, so a later Run on this runner plays no steps
        // either.
        if (_quit) {
            break;
        }
        if (!RunStep(step, error)) {
            error = fmt::format("line {}: {}", step.line, error);
            return false;
        }
    }
    return true;
}

std::optional<glm::vec2> ScenarioRunner::ReachablePoint(const game::items::ItemRefs& item) {
    auto centre = _session->ScreenPointOf(item);
    if (!centre) {
        return std::nullopt;
    }
    // The centre first, then a ring of points around it: a player taps whatever part shows.
    static const glm::vec2 kOffsets[] = {{0, 0},    {12, 0},   {-12, 0},  {0, 12},  {0, -12},
                                         {24, 0},   {-24, 0},  {0, 24},   {0, -24}, {17, 17},
                                         {-17, 17}, {17, -17}, {-17, -17}};
    // The points go outwards from the centre. The diagonal ones at 17 and 17 are about 24 away, so
    // they close the outer ring between the four straight points at 24.
    for (const glm::vec2& offset : kOffsets) {
        const glm::vec2 point = *centre + offset;
        // Compared by address: the item that the session finds at this point must be this very
        // one, not another of the same group lying on top.
        if (_session->ItemAt(point) == &item) {
            return point;
        }
    }
    return std::nullopt;
}

void ScenarioRunner::Settle(float maxSeconds) {
    // Counts in frames of a sixtieth of a second, so the default 15 seconds allow 900 frames.
    // Reaching the limit is no error: the caller goes on with items still moving.
    const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < maxFrames; ++i) {
        // The first pass steps a frame before the count is believed, since a change made just
        // before this call may not have woken a body yet.
        if (_session->Scene().Physics().World().AwakeCount() == 0 && i > 0) {
            return;
        }
        _session->Step();
    }
}

bool ScenarioRunner::TapItem(game::items::ItemRefs* item, const ScenarioStep& step, std::string& error) {
    if (!item) {
        // The step's number is an item id for a tap but a group for a group tap. The message holds
        // for both, as a group tap passes an item it has already found.
        error = fmt::format("there is no item {}", step.number);
        return false;
    }
    auto point = ReachablePoint(*item);
    if (!point) {
        // A player cannot tap what lies under other items; the script goes on.
        engine::Log::Warning("Script: Item{} is covered by other items; nothing was tapped", item->itemId);
        _session->Step();
        return true;
    }
    _session->TapAt(*point);
    return true;
}

// Takes one frame for the press, one for each move and one for the release, so a swipe of 12
// frames steps 14.
void ScenarioRunner::Swipe(glm::vec2 from, glm::vec2 to, int frames) {
    auto& input = _environment.runtime.input;
    input.SetPointer(true, from);
    _session->Step();
    // At least one move is made, which also keeps the division below from dividing by zero.
    const int moves = std::max(1, frames);
    for (int i = 1; i <= moves; ++i) {
        // With 12 moves from x 0 to x 120, the third is at 3/12 of the way, x 30. The last one has
        // the ratio 1, so the finger reaches the end before it lifts.
        input.MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        _session->Step();
    }
    input.SetPointer(false, to);
    _session->Step();
}

bool ScenarioRunner::WaitGameSeconds(double seconds, std::string& error) {
    auto& time = _environment.runtime.time;
    const double end = time.GameTime() + seconds;
    // Game time stands still at time scale 0; a wait for it must not hang the driver.
    const int64_t maxFrames = static_cast<int64_t>(seconds * 60.0) * 100 + 600;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame. A
    // wait of 0 seconds steps none.
    for (int64_t i = 0; time.GameTime() + 1e-9 < end; ++i) {
        if (i >= maxFrames) {
            error = "the wait cannot end: game time stands still";
            return false;
        }
        _session->Step();
    }
    return true;
}

bool ScenarioRunner::ChangeAdNetwork(const AdNetworkChange& change, std::string& error) {
    engine::LocalAdService& network = _environment.adNetwork;
    // The settings go in before the tap below, so a step with both taps under the new settings.
    // They stay changed even when the tap then fails for want of an ad.
    change.ApplyTo(network.Faults());
    if (change.consentDialogApplies) {
        network.SetConsentDialogApplies(*change.consentDialogApplies);
    }
    engine::Log::Info("Script: the ad network's faults change");
    // Without a tap no frame is stepped here; the new settings show their effect in the frames of
    // later steps.
    if (change.tap == AdNetworkChange::Tap::None) {
        return true;
    }
    const auto point =
        change.tap == AdNetworkChange::Tap::Close ? network.ClosePoint() : network.CreativePoint();
    if (!point) {
        error = "there is no ad on screen to tap";
        return false;
    }
    _session->TapAt(*point);
    return true;
}

bool ScenarioRunner::RunStep(const ScenarioStep& step, std::string& error) {
    auto& runtime = _environment.runtime;
    // Checked before the switch, so a refused step has changed nothing when the script stops on
    // it.
    if (_background && RunsFrames(step.verb)) {
        // As on a phone, a game in the background gets no frames; only the wall clock goes on.
        error = fmt::format(
            "\"{}\" runs frames, and the game is in the background: no frame runs there "
            "(move the clock, or come to the foreground first)",
            ScenarioScript::VerbName(step.verb));
        return false;
    }
    // Asked of the session again for each step, so no reference to a scene is kept across a
    // relaunch.
    auto& scene = _session->Scene();
    switch (step.verb) {
        case Verb::Tap:
            return TapItem(_session->FindItem(step.number), step, error);
        case Verb::TapGroup: {
            auto* items = scene.Find<game::items::ItemsFeature>();
            for (auto* item : items->items) {
                // Takes the first item in the feature's list order that is free, active and
                // reachable. TapItem looks for the point again, and as no frame runs in between,
                // the items have not moved.
                if (item->groupId == step.number && item->state == game::items::EnumItemState::None &&
                    item->gameObject().ActiveInHierarchy() && ReachablePoint(*item)) {
                    return TapItem(item, step, error);
                }
            }
            engine::Log::Warning("Script: no free item of group {} can be reached; nothing was tapped",
                                 step.number);
            _session->Step();
            return true;
        }
        case Verb::TapAt:
            _session->TapAt(step.point);
            return true;
        case Verb::PointerDown:
            runtime.input.SetPointer(true, step.point);
            _session->Step();
            return true;
        case Verb::PointerMove:
            runtime.input.MovePointer(step.point);
            _session->Step();
            return true;
        case Verb::PointerUp:
            // The step carries no point of its own, so the finger lifts where it last was.
            runtime.input.SetPointer(false, runtime.input.PointerPosition());
            _session->Step();
            return true;
        case Verb::Click: {
            engine::GameObject* object = scene.FindObject(step.text);
            // A path without a button is a mistake in the script and stops it, while a button that
            // is there but takes no click gives just a warning.
            if (!object || !object->GetComponent<engine::Button>()) {
                error = fmt::format("there is no button \"{}\"", step.text);
                return false;
            }
            // As a finger would: a press and release at its centre, through the UI's hit test, so a
            // covered, hidden or disabled button takes nothing.
            if (!engine::UiInputSystem::ClickPath(scene, step.text)) {
                engine::Log::Warning("Script: button \"{}\" took no click (covered, disabled or hidden)",
                                     step.text);
            }
            _session->Step();
            return true;
        }
        case Verb::Swipe:
            Swipe(step.point, step.to, step.number);
            return true;
        case Verb::Key: {
            auto key = KeyNamed(step.text);
            if (!key) {
                error = fmt::format("unknown key \"{}\"", step.text);
                return false;
            }
            runtime.input.TapKey(*key);
            _session->Step();
            return true;
        }
        case Verb::Wait:
            return WaitGameSeconds(step.seconds, error);
        case Verb::WaitReal:
            _session->StepSeconds(static_cast<float>(step.seconds));
            return true;
        case Verb::Frames:
            _session->StepFrames(step.number);
            return true;
        case Verb::Settle:
            Settle();
            return true;
        case Verb::ClockSet:
            // Dereferenced without a check because the parser has already refused a text that
            // ParseIso cannot read; a step built by other means must keep to that.
            runtime.clock.SetUtc(*engine::DateTime::ParseIso(step.text));
            return true;
        case Verb::ClockAdvance:
            // The seconds may be negative, which asks for the clock to go back.
            runtime.clock.AdvanceSeconds(step.seconds);
            return true;
        case Verb::Background:
            // The pause event is raised on a real change of state, so a second background step in
            // a row does nothing.
            if (!_background) {
                _background = true;
                runtime.OnApplicationPause.Raise(true);
            }
            return true;
        case Verb::Foreground:
            if (_background) {
                _background = false;
                runtime.OnApplicationPause.Raise(false);
            }
            // Steps a frame even when the game was in the foreground already.
            _session->Step();
            return true;
        case Verb::Quit:
            // No frame follows: what the game does on quitting has to happen in the listeners of
            // this event.
            runtime.OnApplicationQuit.Raise();
            _quit = true;
            return true;
        case Verb::Relaunch:
            _background = false;  // the program starts again in the foreground
            _session->Relaunch();
            // Calls the session's loader directly, since Start would do nothing: its flag stays
            // set after the first launch.
            _session->RunLoader();
            return true;
        case Verb::Console:
            // The outcome is not looked at, so a line the console refuses does not stop the
            // script.
            _environment.console.Execute(step.text);  // the console logs the line and its reply
            return true;
        case Verb::Type:
            runtime.input.AddTypedText(step.text);
            _session->Step();
            return true;
        case Verb::AdRequest: {
            // As a trigger asks: the gate decides, and the answer comes in later frames.
            auto* ads = scene.Find<game::ads::AdsFeature>();
            if (!ads) {
                error = "the game has no ads";
                return false;
            }
            // The parser stores both enumerations as plain integers taken from their names, so
            // casting them back gives the values the script named.
            ads->TryShowAd(static_cast<game::ads::EnumAdType>(step.adType),
                           static_cast<game::ads::EnumAdPlacementType>(step.adPlacement));
            _session->Step();
            return true;
        }
        case Verb::AdNetwork:
            return ChangeAdNetwork(step.adNetwork, error);
        case Verb::Network:
            // A live prober asks the real network: a script cannot say what it answers.
            if (!_environment.localNetwork) {
                error = "\"network\" needs --network online or offline (the prober asks the real network)";
                return false;
            }
            _environment.localNetwork->SetOnline(step.online);
            _session->Step();
            return true;
        case Verb::Dump:
            // Steps no frame, so the dump shows the game as the previous step left it and also
            // works in the background. The log lines reach back to the runner's construction. A
            // failed write stops the script with its error.
            return StateDump::Write(step.text, StateDump::Capture(_session->Scenes(), runtime, _log.Lines()),
                                    error);
    }
    // Each case above returns by itself, so this is reached just for a value outside the
    // enumeration.
    return true;
}

}  // namespace app
