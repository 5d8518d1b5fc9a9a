#pragma once

#include "game/board/ItemsSettings.h"
#include "game/board/LevelsSettings.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/board/SceneLayout.h"

namespace engine {
class DataFiles;
class DataReader;
}  // namespace engine

namespace game {

// Every authored record the game scene is built from, loaded and checked before anything starts.
struct GameData {
    SaveAndLoadSettings store;
    levels::LevelsSettings levels;
    items::ItemsSettings items;
    SceneLayout layout;

    // Throws engine::DataError naming the file and the field of the first fault.
    static GameData Load(const engine::DataFiles& files);
};

void Read(engine::DataReader& r, SaveAndLoadSettings& s);

}  // namespace game
