#include "app/headless/StateDump.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/GameSession.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemModelRefs.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"
#include "game/clock/TimerFeature.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/frame/StoredDataJson.h"
#include "game/lobby/TutorialFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <cmath>
#include <fstream>

namespace app {
namespace {

using OrderedJson = nlohmann::ordered_json;

double Round(double v, double step = 1e-4) {
    return std::round(v / step) * step;
}

OrderedJson Vec(const glm::vec3& v) {
    return OrderedJson::array({Round(v.x), Round(v.y), Round(v.z)});
}

OrderedJson Levels(game::levels::LevelsFeature& l) {
    OrderedJson j;
    j["state"] = game::levels::ToString(l.state);
    j["prevState"] = game::levels::ToString(l.prevState);
    j["levelId"] = l.levelId;
    j["levelLoopId"] = l.levelLoopId;
    j["completeLevelsCount"] = l.completeLevelsCount;
    j["sessionsCount"] = l.sessionsCount;
    j["generatedItemsCount"] = l.generatedItemsCount;
    j["isLevelContinued"] = l.isLevelContinued;
    j["currentLevelVsOpponent"] = l.currentLevelVsOpponent;
    j["additionalPlaceOpened"] = l.additionalPlaceOpened;
    j["isNoFreePlacesViewActive"] = l.IsNoFreePlacesViewActive();
    j["capacity"] = l.OpenedPlaces().size();
    return j;
}

OrderedJson Items(game::items::ItemsFeature& items) {
    OrderedJson list = OrderedJson::array();
    for (auto* item : items.items) {
        OrderedJson j;
        j["id"] = item->itemId;
        j["group"] = item->groupId;
        j["model"] = item->model ? item->model->gameObject().Name() : "";
        j["state"] = game::items::ToString(item->state);
        j["place"] = item->place ? item->place->placeId : -1;
        j["usedByOpponent"] = item->usedByOpponent;
        j["usedByHint"] = item->usedByHint;
        j["active"] = item->gameObject().ActiveInHierarchy();
        j["position"] = Vec(item->transform().Position());
        list.push_back(j);
    }
    OrderedJson j;
    j["count"] = items.items.size();
    j["matchedItemsCount"] = items.MatchedItemsCount();
    j["selectedItem"] = items.selectedItem ? items.selectedItem->itemId : -1;
    j["catchDisabled"] = items.catchDisabled;
    j["list"] = list;
    return j;
}

OrderedJson Tray(game::levels::LevelsFeature& levels) {
    OrderedJson tray = OrderedJson::array();
    for (auto* place : levels.places) {
        OrderedJson p;
        p["place"] = place->placeId;
        p["closed"] = place->isClosed;
        p["item"] = place->item ? place->item->itemId : -1;
        p["group"] = place->item ? place->item->groupId : -1;
        tray.push_back(p);
    }
    return tray;
}

OrderedJson Ui(engine::Scene& scene) {
    OrderedJson ui;
    OrderedJson views = OrderedJson::array();
    for (auto* view : scene.FindAll<engine::View>()) {
        if (view->IsShown()) {
            views.push_back(view->gameObject().Path());
        }
    }
    OrderedJson buttons = OrderedJson::array();
    for (auto* button : scene.FindAll<engine::Button>()) {
        if (button->gameObject().ActiveInHierarchy()) {
            buttons.push_back(
                {{"path", button->gameObject().Path()}, {"interactable", button->interactable}});
        }
    }
    OrderedJson labels = OrderedJson::array();
    for (auto* label : scene.FindAll<engine::Label>()) {
        if (label->gameObject().ActiveInHierarchy()) {
            labels.push_back({{"path", label->gameObject().Path()}, {"text", label->text}});
        }
    }
    ui["shownViews"] = views;
    ui["buttons"] = buttons;
    ui["labels"] = labels;
    return ui;
}

// The public fields of the hubs that have any beyond the board's.
OrderedJson Hubs(engine::Scene& scene) {
    OrderedJson hubs = OrderedJson::object();
    if (auto* ads = scene.Find<game::ads::AdsFeature>()) {
        hubs["ads"] = {{"lastAdType", game::ads::ToString(ads->lastAdType)},
                       {"lastAdPlacement", game::ads::ToString(ads->lastAdPlacement)}};
    }
    if (auto* timer = scene.Find<game::clock::TimerFeature>()) {
        hubs["timer"] = {{"waitingForContinue", timer->waitingForContinue}};
    }
    if (auto* tutorial = scene.Find<game::lobby::TutorialFeature>()) {
        hubs["tutorial"] = {{"isTutorialActive", tutorial->isTutorialActive}};
    }
    return hubs;
}

}  // namespace

nlohmann::ordered_json StateDump::Capture(game::GameSession& session,
                                          const std::vector<engine::LogLine>& log) {
    engine::Scene& scene = session.Scene();
    OrderedJson dump;
    auto& runtime = session.Runtime();
    dump["time"] = {{"frame", runtime.time.FrameCount()},
                    {"gameSeconds", Round(runtime.time.GameTime(), 1e-3)},
                    {"realSeconds", Round(runtime.time.RealTime(), 1e-3)},
                    {"timeScale", runtime.time.timeScale},
                    {"clockUtc", runtime.clock.UtcNow().ToIsoString()}};
    auto* levels = scene.Find<game::levels::LevelsFeature>();
    auto* items = scene.Find<game::items::ItemsFeature>();
    auto* tourney = scene.Find<game::tourney::TourneyFeature>();
    dump["level"] = Levels(*levels);
    dump["score"] = {{"player", tourney->PlayerScore()}, {"opponent", tourney->OpponentScore()}};
    dump["items"] = Items(*items);
    dump["tray"] = Tray(*levels);
    dump["hubs"] = Hubs(scene);
    if (auto* store = scene.Find<game::SaveAndLoadDataFeature>()) {
        // What a save would write now: the hubs copy their fields in, nothing is written.
        store->PrepareDataForSaving.Raise();
        game::StoredData record = store->data;
        record.dataVersion = store->dataVersion;
        dump["record"] = game::StoredDataJson::ToJson(record);
        dump["dataLoaded"] = store->dataLoaded;
    }
    dump["ui"] = Ui(scene);
    OrderedJson lines = OrderedJson::array();
    for (const auto& line : log) {
        lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    }
    dump["log"] = lines;
    return dump;
}

bool StateDump::Write(const std::string& file, const nlohmann::ordered_json& dump, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file + ": cannot be written";
        return false;
    }
    out << dump.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
