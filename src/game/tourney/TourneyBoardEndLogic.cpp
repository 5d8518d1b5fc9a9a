/*
 * Finishes a versus board on which neither side can complete a triple any more. Item state changes
 * only raise the _changed flag, and Update answers it once, so many changes in a frame cost one
 * scan by Stuck. ClearLeftovers sets item states itself, so it holds _clearing meanwhile to keep
 * its own events from asking for another scan.
 */
#include "game/tourney/TourneyBoardEndLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"
#include "game/tourney/TourneyFeature.h"

#include <algorithm>
#include <map>

namespace game::tourney {

using items::EnumItemState;
using items::ItemRefs;

void TourneyBoardEndLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _tourney = scene().Find<TourneyFeature>();
}

void TourneyBoardEndLogic::OnEnable() {
    _subscriptions.push_back(_items->OnItemStateSet.Subscribe([this](ItemRefs*) {
        if (!_clearing) {
            _changed = true;
        }
    }));
}

void TourneyBoardEndLogic::OnDisable() {
    _subscriptions.clear();
}

void TourneyBoardEndLogic::Update() {
    if (!_changed) {
        return;
    }
    _changed = false;
    if (_levels->currentLevelVsOpponent && _levels->state == levels::EnumLevelState::Running && Stuck()) {
        ClearLeftovers();
    }
}

bool TourneyBoardEndLogic::Stuck() const {
    std::map<std::pair<int, bool>, int> perSide;
    size_t placed = 0;
    size_t left = 0;
    for (const ItemRefs* item : _items->items) {
        // A dragged item has not landed yet, so the outcome is still open.
        if (item->state == EnumItemState::None || item->state == EnumItemState::Dragged) {
            return false;  // the box still holds items
        }
        if (item->state == EnumItemState::Placed) {
            ++placed;
            // Counted by group and side: two of a group for the player and one for the opponent
            // give 2 and 1, which can never match, while a 3 means a match is still due.
            ++perSide[{item->groupId, item->usedByOpponent}];
        }
        left += item->state != EnumItemState::Matched ? 1 : 0;
    }
    // A full tray is the tray-full offer's to answer.
    if (left == 0 || placed >= _levels->OpenedPlaces().size()) {
        return false;
    }
    return std::none_of(perSide.begin(), perSide.end(), [](const auto& side) { return side.second >= 3; });
}

void TourneyBoardEndLogic::ClearLeftovers() {
    engine::Log::Info("Tourney: no side can match what is left; the scores decide");
    _clearing = true;
    for (ItemRefs* item : _items->items) {
        if (item->state == EnumItemState::Matched) {
            continue;
        }
        // Both ends of the link are cut before the state is set, so listeners find the place
        // empty.
        if (item->place) {
            item->place->item = nullptr;
            item->place = nullptr;
        }
        _items->SetItemState(item, EnumItemState::Matched);
        item->gameObject().SetActive(false);
    }
    _clearing = false;
    // The board's completion check, as after a counted point.
    _levels->OnMatchPointCounted.Raise(_tourney->PlayerScore() < _tourney->OpponentScore());
}

}  // namespace game::tourney
