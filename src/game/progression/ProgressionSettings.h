#pragma once

#include "game/collect/CollectStuffEffectSettings.h"
#include "game/progression/ChestsSettings.h"
#include "game/progression/RewardViewSettings.h"

namespace engine {
class DataReader;
}

namespace game::progression {

// The progression rewards' authored values (data/progression.json): the flying rewards, the chests
// and the reward view.
struct ProgressionSettings {
    collect::CollectStuffEffectSettings collectStuffEffect;
    ChestsSettings chests;
    RewardViewSettings rewardView;
};

void Read(engine::DataReader& r, ProgressionSettings& s);

}  // namespace game::progression
