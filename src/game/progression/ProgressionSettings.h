#pragma once

#include "game/collect/CollectStuffEffectSettings.h"
#include "game/progression/ChestsSettings.h"
#include "game/progression/PlayerLevelSettings.h"
#include "game/progression/RewardViewSettings.h"

namespace engine {
class DataReader;
}

namespace game::progression {

// The progression rewards' authored values (data/progression.json): the flying rewards, the chests
// the reward view and the player level badge.
struct ProgressionSettings {
    collect::CollectStuffEffectSettings collectStuffEffect;
    ChestsSettings chests;
    RewardViewSettings rewardView;
    PlayerLevelSettings playerLevel;
};

void Read(engine::DataReader& r, ProgressionSettings& s);

}  // namespace game::progression
