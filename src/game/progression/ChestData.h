#pragma once

#include "game/progression/ChestLocalData.h"

namespace game::progression {

// The run-time state of one chest: its real progress (stored, never below 0, not capped at a full
// chest) and the progress its lobby view shows, which flying icons raise towards the real one.
struct ChestData {
    explicit ChestData(EnumChest chest_) : chest(chest_) {}
    ChestData(EnumChest chest_, int progress_, int visualProgress_)
        : chest(chest_), progress(progress_), visualProgress(visualProgress_) {}

    EnumChest chest = EnumChest::None;
    int progress = 0;
    int visualProgress = 0;
};

}  // namespace game::progression
