/*
 * Reads the opened places once, in the constructor, and answers from that snapshot, so a new tray
 * must be built after the board changes.
 */
#include "game/hints/HintTray.h"

#include "game/board/ItemRefs.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace game::hints {

HintTray::HintTray(const levels::LevelsFeature& levels) {
    for (const levels::PlaceRefs* place : levels.OpenedPlaces()) {
        if (!place->item) {
            ++_freePlaces;
        } else if (!place->item->usedByOpponent) {
            _playerItems.push_back(place->item);
        }
    }
}

int HintTray::CountOf(int groupId) const {
    return static_cast<int>(
        std::count_if(_playerItems.begin(), _playerItems.end(),
                      [groupId](const items::ItemRefs* i) { return i->groupId == groupId; }));
}

bool HintTray::HasGroupOf(int count) const {
    return std::any_of(_playerItems.begin(), _playerItems.end(),
                       [this, count](const items::ItemRefs* i) { return CountOf(i->groupId) == count; });
}

bool HintTray::CanHelp() const {
    if (_freePlaces >= 2) {
        return true;
    }
    // A group takes three items: with one free place a pair is enough (2 + 1), while with none all
    // three must already lie there.
    return HasGroupOf(_freePlaces == 1 ? 2 : 3);
}

}  // namespace game::hints
