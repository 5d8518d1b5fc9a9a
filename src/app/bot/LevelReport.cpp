/*
 * Writes a report as JSON with its keys in the order assigned here, which ordered_json keeps.
 */
#include "app/bot/LevelReport.h"

#include <cmath>

namespace app {

nlohmann::ordered_json LevelReport::ToJson() const {
    nlohmann::ordered_json j;
    j["levelId"] = levelId;
    j["levelLoopId"] = levelLoopId;
    j["outcome"] = ToString(outcome);
    j["items"] = items;
    j["taps"] = taps;
    j["matches"] = matches;
    // For example, 12.34567 becomes 12346 / 1000 = 12.346.
    j["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    j["offers"] = offers;
    j["completeLevelsCount"] = completeLevelsCount;
    return j;
}

}  // namespace app
