#include "app/bot/BoardObserver.h"

#include "app/bot/OfferView.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Describable.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>
#include <unordered_map>

namespace app {

BoardSnapshot BoardObserver::Capture() {
    // The board as the game describes it, so the bot reads what the dump shows.
    engine::JsonFieldWriter described;
    _runner.Session().Scenes().Describe(described);
    BoardSnapshot board;
    CaptureTray(board, described.Result());
    CaptureItems(board, described.Result());
    CaptureUi(board);
    CaptureHubs(board, described.Result());
    board.heapMoving = _runner.Session().Scene().Physics().World().AwakeCount() > 0;
    return board;
}

void BoardObserver::CaptureTray(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    for (const auto& place : described.value("tray", nlohmann::ordered_json::array())) {
        if (place.at("closed").get<bool>()) {
            continue;
        }
        if (place.at("item").get<int>() >= 0) {
            board.trayGroups.push_back(place.at("group").get<int>());
        } else {
            ++board.freePlaces;
        }
    }
}

void BoardObserver::CaptureItems(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    const auto items = described.find("items");
    if (items == described.end()) {
        return;
    }
    // The items by id, looked up once a look: a large level has a hundred and fifty of them.
    std::unordered_map<int, const game::items::ItemRefs*> byId;
    if (const auto* hub = _runner.Session().Scene().Find<game::items::ItemsFeature>()) {
        for (const game::items::ItemRefs* refs : hub->items) {
            byId.emplace(refs->itemId, refs);
        }
    }
    for (const auto& item : items->at("list")) {
        const std::string state = item.at("state").get<std::string>();
        if (state == "Matched") {
            continue;
        }
        ++board.itemsLeft;
        if (state != "None" || !item.at("active").get<bool>()) {
            continue;
        }
        const int id = item.at("id").get<int>();
        const auto found = byId.find(id);
        const game::items::ItemRefs* refs = found != byId.end() ? found->second : nullptr;
        if (auto point = refs ? _runner.ReachablePoint(*refs) : std::nullopt) {
            board.candidates.push_back({id, item.at("group").get<int>(), *point});
        }
    }
    std::sort(board.candidates.begin(), board.candidates.end(),
              [](const auto& a, const auto& b) { return a.itemId < b.itemId; });
}

void BoardObserver::CaptureHubs(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    const auto hubs = described.find("hubs");
    if (hubs == described.end()) {
        return;
    }
    const auto ads = hubs->find("ads");
    board.adPending = ads != hubs->end() && ads->value("_paused", false);
    board.outOfLives = OutOfLives(*hubs);
    board.coins = Field(*hubs, "coins", "coins");
}

nlohmann::ordered_json BoardObserver::Hubs() const {
    engine::JsonFieldWriter described;
    _runner.Session().Scenes().Describe(described);
    return described.Result().value("hubs", nlohmann::ordered_json::object());
}

nlohmann::ordered_json BoardObserver::HubsOf(const engine::Describable& hub) {
    engine::JsonFieldWriter described;
    hub.Describe(described);
    return described.Result().value("hubs", nlohmann::ordered_json::object());
}

int BoardObserver::Field(const nlohmann::ordered_json& hubs, const char* hub, const char* field,
                         int fallback) {
    const auto described = hubs.find(hub);
    if (described == hubs.end()) {
        return fallback;
    }
    const auto value = described->find(field);
    return value != described->end() && value->is_number_integer() ? value->get<int>() : fallback;
}

bool BoardObserver::OutOfLives(const nlohmann::ordered_json& hubs) {
    const auto lives = hubs.find("lives");
    if (lives == hubs.end()) {
        return false;  // a game without lives never stops play for them
    }
    return !lives->value("unlimited", false) && lives->value("livesCount", 0) <= 0;
}

std::vector<std::string> BoardObserver::ShownViews() const {
    std::vector<std::string> shown;
    for (const engine::View* view : _runner.Session().Scene().FindAll<engine::View>()) {
        if (view->IsShown()) {
            shown.push_back(view->gameObject().Path());
        }
    }
    return shown;
}

void BoardObserver::CaptureUi(BoardSnapshot& board) {
    board.shownViews = ShownViews();
    const engine::Scene& scene = _runner.Session().Scene();
    for (const engine::Button* button : scene.FindAll<engine::Button>()) {
        if (button->gameObject().ActiveInHierarchy()) {
            board.buttons.push_back({button->gameObject().Path(), button->interactable});
        }
    }
    CaptureOffers(board);
    const auto* levels = scene.Find<game::levels::LevelsFeature>();
    const engine::Button* extraPlace = levels ? levels->refs.openPlaceBtn : nullptr;
    if (extraPlace && extraPlace->gameObject().ActiveInHierarchy()) {
        board.extraPlace =
            BoardSnapshot::ButtonState{extraPlace->gameObject().Path(), extraPlace->interactable};
    }
}

void BoardObserver::CaptureOffers(BoardSnapshot& board) {
    const engine::Scene& scene = _runner.Session().Scene();
    // What a player's press would do: an answer counts when its button is active, enabled and on top
    // where the finger lands.
    const auto takesPress = [&scene](const char* path) {
        const engine::GameObject* object = path ? scene.FindObject(path) : nullptr;
        const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable && engine::UiInputSystem::PressReaches(scene, *object);
    };
    for (const OfferView& offer : OfferView::All()) {
        const engine::GameObject* object = scene.FindObject(offer.view);
        const auto* view = object ? object->GetComponent<engine::View>() : nullptr;
        if (!view || !view->IsShown()) {
            continue;
        }
        BoardSnapshot::OpenOffer open{offer.name, offer.view, {}};
        for (OfferChoice choice : {OfferChoice::Ad, OfferChoice::Coins, OfferChoice::Declined}) {
            if (takesPress(offer.ButtonOf(choice))) {
                open.choices.push_back(choice);
            }
        }
        board.openOffers.push_back(std::move(open));
    }
}

}  // namespace app
