#pragma once

#include "game/board/EnumItemTag.h"
#include "game/board/ItemModelTemplate.h"

#include <vector>

namespace engine {
class DataReader;
}

namespace game::levels {

// Copies per group (a multiple of 3) and how many groups have that many.
struct CopiesCount {
    int copies = 3;
    int count = 1;
};

// One level: its themes with their relative chances, and its groups.
struct LevelSettings {
    std::vector<float> chances;
    std::vector<CopiesCount> copiesCountList;
    std::vector<items::EnumItemTag> itemTags;
};

// Generation and offer tuning of the board.
struct LevelsSettings {
    std::vector<LevelSettings> cycledLevels;
    items::ItemModelList models;
    items::ItemModelList modelsForTutorial;
    float spawnZoneHeight = 6.0f;
    float spawnZoneLength = 6.0f;
    float spawnZoneWidth = 4.0f;
    std::vector<LevelSettings> startLevels;
    int coinsAmountToContinueWhenNoPlaces = 0;
    float noFreePlacesViewShowAtItemPlacedDelay = 0.0f;
    float noFreePlacesViewShowAtStartDelay = 0.0f;
};

// The most items a level may hold (the largest board the benchmarks measure), and the most levels of
// each list.
inline constexpr int kMostItemsOfALevel = 300;
inline constexpr size_t kMostLevels = 1000;
inline constexpr const char* kModelsFile = "models.json";

// A level is refused (naming the field) without a group, with more than kMostItemsOfALevel items,
// with group sizes that are not multiples of 3, with a chance that is negative or not one per theme,
// or with a theme of None.
void Read(engine::DataReader& r, CopiesCount& c);
void Read(engine::DataReader& r, LevelSettings& s);
// Reads levels.json; the model lists come from the model library.
void Read(engine::DataReader& r, LevelsSettings& s);

// Start-up check: every level's themes with a positive chance must be able to supply its groups,
// or generation could never finish; the first level must be able to do so from the tutorial models
// too, since the tutorial plays it with them alone. Throws a DataError naming the level.
// The items of the largest level the settings can generate.
int MostItemsOfALevel(const LevelsSettings& settings);

void CheckLevelsCanBeGenerated(const LevelsSettings& settings, const std::string& file);

}  // namespace game::levels
