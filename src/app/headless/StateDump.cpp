/*
 * Builds one JSON object out of a running game and writes it to disk as text. Capture starts with
 * the clock readings, merges in what the scenes and then the services describe, and ends with the
 * active scene's UI and the log. Ui gathers that UI by searching the scene for each component kind
 * and keeping what is shown or active. The ordered JSON type keeps keys as inserted, so the order
 * of statements here is the order in the file.
 */
#include "app/headless/StateDump.h"

#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"

#include <cmath>
#include <fstream>

namespace app {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Snaps to the nearest multiple of step, halves going away from zero: 12.34567 with step 1e-3
// becomes 12345.67, then 12346, then about 12.346.
double Round(double v, double step = 1e-4) {
    return std::round(v / step) * step;
}

OrderedJson Ui(engine::Scene& scene) {
    OrderedJson ui;
    // Made an array from the start, as are the lists below: with nothing to list the dump then
    // holds [] and not null.
    OrderedJson views = OrderedJson::array();
    for (auto* view : scene.FindAll<engine::View>()) {
        if (view->IsShown()) {
            views.push_back(view->gameObject().Path());
        }
    }
    OrderedJson buttons = OrderedJson::array();
    for (auto* button : scene.FindAll<engine::Button>()) {
        if (button->gameObject().ActiveInHierarchy()) {
            // The two flags can differ: interactable is the button's own field, while reachable is
            // worked out against the whole scene.
            buttons.push_back(
                {{"path", button->gameObject().Path()},
                 {"interactable", button->interactable},
                 {"reachable", engine::UiInputSystem::PressReaches(scene, button->gameObject())}});
        }
    }
    OrderedJson labels = OrderedJson::array();
    for (auto* label : scene.FindAll<engine::Label>()) {
        if (label->gameObject().ActiveInHierarchy()) {
            labels.push_back({{"path", label->gameObject().Path()}, {"text", label->text}});
        }
    }
    // Nothing is drawn headless: a flag shows as the code it would draw.
    OrderedJson flags = OrderedJson::array();
    for (auto* flag : scene.FindAll<engine::CountryFlag>()) {
        if (flag->gameObject().ActiveInHierarchy()) {
            flags.push_back({{"path", flag->gameObject().Path()}, {"countryCode", flag->countryCode}});
        }
    }
    ui["shownViews"] = views;
    ui["buttons"] = buttons;
    ui["labels"] = labels;
    ui["flags"] = flags;
    return ui;
}

}  // namespace

nlohmann::ordered_json StateDump::Capture(const engine::SceneStack& scenes, const engine::Runtime& runtime,
                                          const std::vector<engine::LogLine>& log) {
    OrderedJson dump;
    dump["time"] = {{"frame", runtime.time.FrameCount()},
                    {"gameSeconds", Round(runtime.time.GameTime(), 1e-3)},
                    {"realSeconds", Round(runtime.time.RealTime(), 1e-3)},
                    {"timeScale", runtime.time.Scale()},
                    {"timeHolders", runtime.time.Holders()},
                    {"clockUtc", runtime.clock.UtcNow().ToIsoString()}};
    engine::JsonFieldWriter described;
    scenes.Describe(described);
    OrderedJson fields = described.Take();
    // Fields land at the top level beside "time", so a described key equal to one already present
    // replaces its value and keeps its place.
    for (auto& [key, value] : fields.items()) {
        dump[key] = std::move(value);
    }
    // The services are no components of a scene: those that describe themselves go beside them.
    engine::JsonFieldWriter services;
    runtime.services.Describe(services);
    OrderedJson section = services.Take();
    for (auto& [key, value] : section.items()) {
        dump[key] = std::move(value);
    }
    // Without an active scene the "ui" key is left out altogether.
    if (engine::Scene* active = scenes.ActiveScene()) {
        dump["ui"] = Ui(*active);
    }
    OrderedJson lines = OrderedJson::array();
    for (const auto& line : log) {
        lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    }
    dump["log"] = lines;
    return dump;
}

// Replaces an existing file. The stream creates no directories, so a path into a missing one ends
// in the error below.
bool StateDump::Write(const std::string& file, const nlohmann::ordered_json& dump, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file + ": cannot be written";
        return false;
    }
    // Every text in the dump is already UTF-8 (the log escapes what it quotes); should one not be,
    // its bad bytes are written as U+FFFD rather than lose the whole dump.
    out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
