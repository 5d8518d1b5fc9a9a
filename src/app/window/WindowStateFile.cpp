#include "app/window/WindowStateFile.h"

#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
    const engine::GameArea& area;
    glm::vec2 pixelRatio;
    nlohmann::ordered_json Drawable(glm::vec2 point) const {
        const glm::vec2 p = area.ToWindow(point);
        return {RoundToTenth(p.x), RoundToTenth(p.y)};
    }
    nlohmann::ordered_json Window(glm::vec2 point) const {
        const glm::vec2 p = area.ToWindow(point) / pixelRatio;
        return {RoundToTenth(p.x), RoundToTenth(p.y)};
    }
};

bool Tappable(game::GameSession& session, const game::items::ItemRefs& item, glm::vec2 point) {
    return item.state == game::items::EnumItemState::None && session.ItemAt(point) == &item;
}

nlohmann::ordered_json Items(game::GameSession& session, const Placement& placement) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto* items = session.Scene().Find<game::items::ItemsFeature>();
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
        entry["tappable"] = point && Tappable(session, *item, *point);
        if (point) {
            entry["screen"] = placement.Drawable(*point);
            entry["window"] = placement.Window(*point);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// Every button on screen with its path, whether it takes a click, and where its centre shows, so a
// script can click an offer's button as a player would.
nlohmann::ordered_json Buttons(game::GameSession& session, const Placement& placement) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const engine::Button* button : session.Scene().FindAll<engine::Button>()) {
        const engine::GameObject& object = button->gameObject();
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect || !object.ActiveInHierarchy()) {
            continue;
        }
        nlohmann::ordered_json entry;
        entry["path"] = object.Path();
        entry["interactable"] = button->interactable;
        entry["window"] = placement.Window(rect->ScreenRect().Center());
        list.push_back(std::move(entry));
    }
    return list;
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
    if (const auto* network = dynamic_cast<const engine::Describable*>(&session.Runtime().services.Ads())) {
        engine::JsonFieldWriter ads;
        network->Describe(ads);
        state["adNetwork"] = ads.Take()["adNetwork"];
    }
    engine::JsonFieldWriter described;
    session.Scenes().Describe(described);
    auto* levels = session.HasGameScene() ? session.Scene().Find<game::levels::LevelsFeature>() : nullptr;
    const auto level = described.Result().find("level");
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
        slot["itemId"] = place->item ? nlohmann::ordered_json(place->item->itemId) : nlohmann::ordered_json();
        if (const auto p = session.Query().ScreenPointOf(place->gameObject())) {
            slot["window"] = placement.Window(*p);
        }
        tray.push_back(std::move(slot));
    }
    state["tray"] = std::move(tray);
    state["buttons"] = Buttons(session, placement);
    state["described"] = described.Take();
    return state;
}

bool WindowStateFile::Write(const std::filesystem::path& file, const nlohmann::ordered_json& state) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Warning("State file: cannot write {}", temporary.string());
            return false;
        }
        out << state.dump(1) << '\n';
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Warning("State file: cannot replace {}: {}", file.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace app
