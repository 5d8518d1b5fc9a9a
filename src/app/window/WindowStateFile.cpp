/*
 * Builds a JSON snapshot of a running game session and puts it on disk for a reader outside the
 * process. Capture lets the services and the scenes describe themselves, then adds what it looks
 * up in the game scene: the UI, the items and the tray. Points of items, tray places and buttons
 * arrive in the game area's pixels and pass through one Placement, made anew for the capture,
 * before they are stored. Write takes finished JSON and knows nothing of the game, so capturing
 * and storing stay separate steps.
 */
#include "app/window/WindowStateFile.h"

#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <cmath>
#include <fstream>

namespace app {
namespace {

double RoundToTenth(double v) {
    return std::round(v * 10.0) / 10.0;
}

// Where a point of the game area shows in the window, in drawable pixels and in window coordinates
// (the area sits in the middle of a window wider than it).
struct Placement {
    // Held by reference, so a Placement must not outlive its area; Capture keeps one on the stack
    // for a single call.
    const engine::GameArea& area;
    // Drawable pixels per window coordinate on each axis. Window divides by it, so neither part
    // may be zero.
    glm::vec2 pixelRatio;
    nlohmann::ordered_json Drawable(glm::vec2 point) const {
        const glm::vec2 p = area.ToWindow(point);
        return {RoundToTenth(p.x), RoundToTenth(p.y)};
    }
    nlohmann::ordered_json Window(glm::vec2 point) const {
        // With a ratio of 2, a point at drawable pixel (300, 200) becomes [150, 100].
        const glm::vec2 p = area.ToWindow(point) / pixelRatio;
        return {RoundToTenth(p.x), RoundToTenth(p.y)};
    }
};

// The network tells where a finger would tap its ad in the game area's pixels; a script clicks the
// window, whose game area may sit off its corner (a landscape window).
nlohmann::ordered_json AdNetworkInWindow(nlohmann::ordered_json network, const Placement& placement) {
    auto onScreen = network.find("onScreen");
    // Without an object under onScreen there are no tap points to convert, and the section goes
    // out as it came.
    if (onScreen == network.end() || !onScreen->is_object()) {
        return network;
    }
    for (const char* name : {"closePoint", "creativePoint"}) {
        auto point = onScreen->find(name);
        if (point != onScreen->end() && point->is_object()) {
            // at throws when x or y is missing, so a point given as an object must hold both as
            // numbers. The result keeps the x and y keys, unlike the [x, y] arrays used for items.
            const auto window = placement.Window({point->at("x").get<float>(), point->at("y").get<float>()});
            *point = {{"x", window[0]}, {"y", window[1]}};
        }
    }
    return network;
}

// The item found at the point is compared by address, so an item whose own point hits another one
// counts as not tappable.
bool Tappable(game::GameSession& session, const game::items::ItemRefs& item, glm::vec2 point) {
    return item.state == game::items::EnumItemState::None && session.ItemAt(point) == &item;
}

nlohmann::ordered_json Items(game::GameSession& session, const Placement& placement) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto* items = session.Scene().Find<game::items::ItemsFeature>();
    // A scene without the feature gives an empty array rather than null, so a reader can loop over
    // it either way.
    if (!items) {
        return list;
    }
    for (game::items::ItemRefs* item : items->items) {
        if (!item->gameObject().ActiveInHierarchy()) {
            continue;
        }
        nlohmann::ordered_json entry;
        entry["id"] = item->itemId;
        entry["group"] = item->groupId;
        entry["state"] = game::items::ToString(item->state);
        const auto point = session.ScreenPointOf(*item);
        // An item with no screen point is reported as not tappable and gets neither position key;
        // the check on point also guards the dereference.
        entry["tappable"] = point && Tappable(session, *item, *point);
        if (point) {
            entry["screen"] = placement.Drawable(*point);
            entry["window"] = placement.Window(*point);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// The UI as a script outside the window sees it: the lobby's page, the shown views, and every active
// button and label with its rect in window coordinates; a button is reachable when a click at its
// centre lands on it.
nlohmann::ordered_json Ui(game::GameSession& session, const nlohmann::ordered_json& described,
                          const Placement& placement) {
    nlohmann::ordered_json ui;
    const auto hubs = described.find("hubs");
    const bool hasLobby = hubs != described.end() && hubs->contains("lobby");
    // Null stands for having no lobby, so the key is present in both cases.
    ui["currentPage"] = hasLobby ? hubs->at("lobby").at("currentPage") : nlohmann::ordered_json();
    engine::Scene& scene = session.Scene();
    nlohmann::ordered_json views = nlohmann::ordered_json::array();
    for (const auto* view : scene.FindAll<engine::View>()) {
        if (view->IsShown()) {
            views.push_back(view->gameObject().Path());
        }
    }
    ui["shownViews"] = std::move(views);
    // Gives [min x, min y, max x, max y]. An object without a RectTransform falls back to a
    // default Rect, which is placed in the window like a real one.
    const auto rectOf = [&placement](const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        const engine::Rect r = rect ? rect->ScreenRect() : engine::Rect{};
        const auto min = placement.Window(r.min);
        const auto max = placement.Window(r.max);
        return nlohmann::ordered_json{min[0], min[1], max[0], max[1]};
    };
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const auto* button : scene.FindAll<engine::Button>()) {
        const engine::GameObject& object = button->gameObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        // Each inner pair begins with a string, which is what makes the JSON library build an
        // object here instead of nested arrays. The two flags are separate: a script needs both to
        // be true before its click can work.
        buttons.push_back({{"path", object.Path()},
                           {"interactable", button->interactable},
                           {"reachable", engine::UiInputSystem::PressReaches(scene, object)},
                           {"window", rectOf(object)}});
    }
    ui["buttons"] = std::move(buttons);
    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    for (const auto* label : scene.FindAll<engine::Label>()) {
        if (label->gameObject().ActiveInHierarchy()) {
            labels.push_back({{"path", label->gameObject().Path()}, {"text", label->text}});
        }
    }
    ui["labels"] = std::move(labels);
    nlohmann::ordered_json flags = nlohmann::ordered_json::array();
    for (const auto* flag : scene.FindAll<engine::CountryFlag>()) {
        if (flag->gameObject().ActiveInHierarchy()) {
            flags.push_back({{"path", flag->gameObject().Path()}, {"countryCode", flag->countryCode}});
        }
    }
    ui["flags"] = std::move(flags);
    return ui;
}

}  // namespace

nlohmann::ordered_json WindowStateFile::Capture(game::GameSession& session, const engine::GameArea& area,
                                                glm::vec2 pixelRatio, double realTime) {
    const Placement placement{area, pixelRatio};
    nlohmann::ordered_json state;
    state["time"] = RoundToTenth(realTime);
    state["gameShown"] = session.GameShown();
    // Whether the game stands still under a pop-up, and which ones hold it.
    state["timeScale"] = session.Runtime().time.Scale();
    state["timeHolders"] = session.Runtime().time.Holders();
    // The services that describe themselves, each under its own sections; the ad network's tap
    // points become window points.
    engine::JsonFieldWriter servicesWriter;
    session.Runtime().services.Describe(servicesWriter);
    nlohmann::ordered_json services = servicesWriter.Take();
    // Sections land at the top level under their own keys, so one named like a key set above, such
    // as time, would replace it, and keys set further down would replace a section in turn.
    for (auto& [key, value] : services.items()) {
        state[key] = key == "adNetwork" ? AdNetworkInWindow(std::move(value), placement) : std::move(value);
    }
    engine::JsonFieldWriter described;
    session.Scenes().Describe(described);
    // HasGameScene is asked first, so the scene is not requested while there is none.
    auto* levels = session.HasGameScene() ? session.Scene().Find<game::levels::LevelsFeature>() : nullptr;
    // This iterator points into the writer's result. Its uses, and the reading done by Ui, must
    // come before Take moves that result out, which is why described is stored last.
    const auto level = described.Result().find("level");
    if (session.HasGameScene()) {
        state["ui"] = Ui(session, described.Result(), placement);
    }
    // Without a board or a described level the snapshot ends here: the level, items and tray keys
    // are absent, not empty.
    if (!levels || level == described.Result().end()) {
        state["described"] = described.Take();
        return state;
    }
    state["levelState"] = level->at("state");
    state["completeLevelsCount"] = level->at("completeLevelsCount");
    state["items"] = Items(session, placement);
    nlohmann::ordered_json tray = nlohmann::ordered_json::array();
    for (game::levels::PlaceRefs* place : levels->places) {
        nlohmann::ordered_json slot;
        slot["placeId"] = place->placeId;
        slot["closed"] = place->isClosed;
        // An empty place keeps its slot with a null itemId, so positions in the array still match
        // the order of places.
        slot["itemId"] = place->item ? nlohmann::ordered_json(place->item->itemId) : nlohmann::ordered_json();
        if (const auto p = session.Query().ScreenPointOf(place->gameObject())) {
            slot["window"] = placement.Window(*p);
        }
        tray.push_back(std::move(slot));
    }
    state["tray"] = std::move(tray);
    state["described"] = described.Take();
    return state;
}

bool WindowStateFile::Write(const std::filesystem::path& file, const nlohmann::ordered_json& state) {
    // For state.json this is state.json.tmp in the same folder, which keeps the rename within one
    // file system.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The enclosing block closes the stream, flushing its buffer, before the rename puts the
        // file under its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Warning("State file: cannot write {}", temporary.string());
            return false;
        }
        out << state.dump(1) << '\n';
    }
    std::error_code ec;
    // With the error code a failed rename is reported instead of thrown. The temporary file then
    // stays behind until the next call truncates it.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Warning("State file: cannot replace {}: {}", file.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace app
