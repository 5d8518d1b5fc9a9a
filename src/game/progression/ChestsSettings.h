#pragma once

#include "game/progression/ChestLocalData.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {
class DataReader;
}

namespace game::progression {

// What one chest kind takes to fill and what it gives.
struct ChestSettings {
    EnumChest chest = EnumChest::None;
    int coinsReward = 0;
    int hintsReward = 0;
    int livesReward = 0;
    int maxProgress = 1;  // the progress that makes the chest full
};

// The chests' authored values (the "chests" section of data/progression.json).
struct ChestsSettings {
    std::vector<ChestSettings> chestSettingsList;
    // Game seconds between the lobby's appearance and the stars' flight into the stars chest.
    float delayBeforeCollectVisualStars = 0.5f;
    // What the console's "AddStarsToChest" and "AddLevelsToChest" add.
    int progressToAddToChest = 10;
    // The fill's width at an empty and at a full chest, as parts of its bar's width.
    glm::vec2 fillImageWidthRange{0.1f, 1.0f};

    // The first row of the kind; null when there is none.
    const ChestSettings* Find(EnumChest chest) const;
};

// Checks every row: a Stars and a Levels row, no kind twice and no None, maxProgress above 0,
// rewards not negative and not all 0; the delay from 0 to the effect bound; the fill range within
// 0..1 and rising. A fault is a DataError naming the field.
void Read(engine::DataReader& r, ChestSettings& s);
void Read(engine::DataReader& r, ChestsSettings& s);

}  // namespace game::progression

namespace game {

const char* ToString(EnumChest chest);
bool FromName(std::string_view name, EnumChest& out);

}  // namespace game
