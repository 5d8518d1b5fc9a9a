/*
 * Reads the four sections of the progression settings in turn, each through Required, so none of
 * them is optional.
 */
#include "game/progression/ProgressionSettings.h"

#include "engine/core/DataReader.h"

namespace game::progression {

void Read(engine::DataReader& r, ProgressionSettings& s) {
    r.Required("collectStuffEffect", s.collectStuffEffect);
    r.Required("chests", s.chests);
    r.Required("rewardView", s.rewardView);
    r.Required("playerLevel", s.playerLevel);
}

}  // namespace game::progression
