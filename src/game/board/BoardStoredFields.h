#pragma once

#include "engine/core/SharedList.h"
#include "game/board/ItemPairLocalData.h"

#include <array>
#include <string_view>

namespace game::levels {

// The board's fields of the stored record. The two level lists are shared with the level hub.
struct BoardStoredFields {
    int completeLevelsCount = 0;
    int sessionsCount = 0;
    engine::SharedList<ItemPairLocalData> itemPairsToGenerate = engine::MakeSharedList<ItemPairLocalData>();
    engine::SharedList<int> itemsGroupsIdsAtPlaces = engine::MakeSharedList<int>();
    bool additionalPlaceOpened = false;

    // The unfinished level is one thing: its groups and its tray refer to each other by group id. A
    // damaged value in either discards both, and the level starts anew, rather than rebuild a level
    // with a group out of place (a defaulted id would join another group; a tray id whose group was
    // dropped would count as a full tray and cost a life).
    static constexpr std::array<std::string_view, 2> kReadTogether = {"itemPairsToGenerate",
                                                                      "itemsGroupsIdsAtPlaces"};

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
