#pragma once

#include "game/ads/EnumAdPlacementType.h"

#include <vector>

namespace engine {
class DataReader;
}

namespace game::ads {

// One rule of the ad gate: the placements it governs, the least time since the last ad, whether an
// ad shown under it restarts that clock when it ends, and the least player level it lets ads through at.
struct AdTriggerSettings {
    std::vector<EnumAdPlacementType> placements;
    float cooldown = 0.0f;  // seconds
    bool updatesLastAdTicks = false;
    int minLevel = 0;
};

void Read(engine::DataReader& r, AdTriggerSettings& s);

// The first rule in list order whose placements hold the placement, or null.
const AdTriggerSettings* FindTrigger(const std::vector<AdTriggerSettings>& triggers,
                                     EnumAdPlacementType placement);

}  // namespace game::ads
