#pragma once

// Plays the board the way a careful player would, one tap at a time through the pointer at the item's
// screen point: it finishes the group the tray holds most of before it starts another, so a board of
// a few groups is cleared without the tray ever filling up. Used by the game tests and by
// level_player, which tests kill while it plays.

#include "engine/core/Scene.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"

#include <map>

namespace board_player {

using game::items::EnumItemState;
using game::items::ItemRefs;

inline game::items::ItemsFeature& Items(game::GameSession& session) {
    return *session.Scene().Find<game::items::ItemsFeature>();
}

inline bool Cleared(game::GameSession& session) {
    for (const ItemRefs* item : Items(session).items) {
        if (item->state != EnumItemState::Matched) {
            return false;
        }
    }
    return !Items(session).items.empty();
}

// The reachable item in the box whose group has most items on the way to or in the tray, or null.
inline ItemRefs* NextItem(game::GameSession& session) {
    std::map<int, int> inTray;
    for (const ItemRefs* item : Items(session).items) {
        if (item->state == EnumItemState::Dragged || item->state == EnumItemState::Placed) {
            ++inTray[item->groupId];
        }
    }
    ItemRefs* best = nullptr;
    for (ItemRefs* item : Items(session).items) {
        if (item->state != EnumItemState::None || !item->gameObject().ActiveInHierarchy()) {
            continue;
        }
        const auto point = session.ScreenPointOf(*item);
        if (!point || session.ItemAt(*point) != item) {
            continue;
        }
        if (!best || inTray[item->groupId] > inTray[best->groupId]) {
            best = item;
        }
    }
    return best;
}

// Taps until every item is matched; false when no item could be reached for a while or maxTaps ran
// out. Returns on the frame the last match is made (the level completes a second later).
inline bool ClearBoard(game::GameSession& session, int maxTaps = 300) {
    int idleFrames = 0;
    for (int taps = 0; taps < maxTaps && !Cleared(session);) {
        if (ItemRefs* item = NextItem(session)) {
            session.TapItem(*item);
            ++taps;
            idleFrames = 0;
        } else if (++idleFrames > 600) {
            return false;
        } else {
            session.Step();
        }
    }
    while (!Cleared(session) && idleFrames++ < 600) {
        session.Step();
    }
    return Cleared(session);
}

}  // namespace board_player
