#include "app/bot/BoardObserver.h"

#include "app/headless/ScenarioRunner.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace app {

BoardSnapshot BoardObserver::Capture() {
    BoardSnapshot board;
    CaptureTray(board);
    CaptureItems(board);
    CaptureUi(board);
    board.heapMoving = _runner.Session().Scene().Physics().World().AwakeCount() > 0;
    return board;
}

void BoardObserver::CaptureTray(BoardSnapshot& board) {
    auto* levels = _runner.Session().Scene().Find<game::levels::LevelsFeature>();
    for (const game::levels::PlaceRefs* place : levels->OpenedPlaces()) {
        if (place->item) {
            board.trayGroups.push_back(place->item->groupId);
        } else {
            ++board.freePlaces;
        }
    }
}

void BoardObserver::CaptureItems(BoardSnapshot& board) {
    auto* items = _runner.Session().Scene().Find<game::items::ItemsFeature>();
    for (const game::items::ItemRefs* item : items->items) {
        if (item->state == game::items::EnumItemState::Matched) {
            continue;
        }
        ++board.itemsLeft;
        if (item->state != game::items::EnumItemState::None || !item->gameObject().ActiveInHierarchy()) {
            continue;
        }
        if (auto point = _runner.ReachablePoint(*item)) {
            board.candidates.push_back({item->itemId, item->groupId, *point});
        }
    }
    std::sort(board.candidates.begin(), board.candidates.end(),
              [](const auto& a, const auto& b) { return a.itemId < b.itemId; });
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
}

}  // namespace app
