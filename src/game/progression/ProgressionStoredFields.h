#pragma once

#include "game/progression/ChestLocalData.h"
#include "game/progression/PlayerLevelLocalData.h"

#include <vector>

namespace game::progression {

// The progression rewards' fields of the stored record: chests, the player level, the progress bar.
struct ProgressionStoredFields {
    std::vector<ChestLocalData> chests;
    PlayerLevelLocalData playerLevel;
    int nextCheckpointAtProgressBarReward = 0;

    template <class V>
    void VisitFields(V& v) {
        v("chests", chests);
        v("playerLevel", playerLevel);
        v("nextCheckpointAtProgressBarReward", nextCheckpointAtProgressBarReward);
    }
};

}  // namespace game::progression
