/*
 * Reads one ad rule from data, checking its wait and placements, and finds the rule that governs a
 * placement.
 */
#include "game/ads/AdTriggerSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <algorithm>
#include <string>

namespace game::ads {

void Read(engine::DataReader& r, AdTriggerSettings& s) {
    r.Required("placements", s.placements);
    // A negative wait would let every ad through.
    engine::DataChecks::Seconds(r, "cooldown", s.cooldown, engine::DataChecks::kMostWaitSeconds);
    r.Required("updatesLastAdTicks", s.updatesLastAdTicks);
    r.Required("minLevel", s.minLevel);
    for (size_t i = 0; i < s.placements.size(); ++i) {
        // None is refused like an unknown value. The path carries the index, so a bad third entry
        // is reported at .placements[2].
        if (!IsKnown(s.placements[i]) || s.placements[i] == EnumAdPlacementType::None) {
            r.Fail(r.Path() + ".placements[" + std::to_string(i) + "]", "names no placement");
        }
    }
}

// The result points into triggers, so it holds only while that vector is neither changed nor
// destroyed. When two rules list a placement, the earlier one governs.
const AdTriggerSettings* FindTrigger(const std::vector<AdTriggerSettings>& triggers,
                                     EnumAdPlacementType placement) {
    auto it = std::find_if(triggers.begin(), triggers.end(), [placement](const AdTriggerSettings& t) {
        return std::find(t.placements.begin(), t.placements.end(), placement) != t.placements.end();
    });
    return it == triggers.end() ? nullptr : &*it;
}

}  // namespace game::ads
