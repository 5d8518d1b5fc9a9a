#pragma once

#include "engine/core/SharedList.h"
#include "game/board/ItemPairLocalData.h"

namespace game::levels {

// The board's fields of the stored record. The two level lists are shared with the level hub.
struct BoardStoredFields {
    int completeLevelsCount = 0;
    int sessionsCount = 0;
    engine::SharedList<ItemPairLocalData> itemPairsToGenerate = engine::MakeSharedList<ItemPairLocalData>();
    engine::SharedList<int> itemsGroupsIdsAtPlaces = engine::MakeSharedList<int>();
    bool additionalPlaceOpened = false;

    template <class V>
    void VisitFields(V& v) {
        v("completeLevelsCount", completeLevelsCount);
        v("sessionsCount", sessionsCount);
        v("itemPairsToGenerate", itemPairsToGenerate);
        v("itemsGroupsIdsAtPlaces", itemsGroupsIdsAtPlaces);
        v("additionalPlaceOpened", additionalPlaceOpened);
    }
};

}  // namespace game::levels
