#pragma once

#include "app/bot/LevelOutcome.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

// What the bot saw of one level, from its start to its end.
struct LevelReport {
    int levelId = 0;
    int levelLoopId = 0;
    LevelOutcome outcome = LevelOutcome::Stuck;
    int items = 0;  // generatedItemsCount of the level
    int taps = 0;   // taps the bot made, hit or miss
    int matches = 0;
    double seconds = 0.0;             // game seconds from the level's start to its end
    std::vector<std::string> offers;  // paths of the views that showed up while the level ran
    int completeLevelsCount = 0;      // after the level ended

    // The report as one JSON object; seconds are rounded to milliseconds so equal runs give equal text.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
