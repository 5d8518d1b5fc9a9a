#pragma once

#include "game/ads/AdsSettings.h"
#include "game/board/ItemsSettings.h"
#include "game/board/LevelsSettings.h"
#include "game/board/SceneLayout.h"
#include "game/clock/TimerSettings.h"
#include "game/connectivity/ConnectivitySettings.h"
#include "game/frame/LoaderSettings.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/hints/HintsSettings.h"
#include "game/lobby/LobbySettings.h"
#include "game/lobby/TutorialSettings.h"
#include "game/progression/ProgressionSettings.h"
#include "game/services/ConsentSettings.h"
#include "game/stars/StarsSettings.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/OpponentList.h"
#include "game/tourney/TourneySettings.h"
#include "game/wallet/CoinsSettings.h"
#include "game/wallet/LivesSettings.h"

#include <nlohmann/json.hpp>

namespace engine {
class DataFiles;
class DataReader;
}  // namespace engine

namespace game {

// Every authored record the scenes are built from, loaded and checked before anything starts. Every
// data file is read here, from the built-in data folder or the --data overlay.
struct GameData {
    static constexpr const char* kUiFile = "ui.json";

    SaveAndLoadSettings store;
    levels::LevelsSettings levels;
    items::ItemsSettings items;
    SceneLayout layout;
    LoaderSettings loader;
    ads::AdsSettings ads;
    wallet::CoinsSettings coins;
    wallet::LivesSettings lives;
    clock::TimerSettings timer;
    stars::StarsSettings stars;
    hints::HintsSettings hints;
    lobby::TutorialSettings tutorial;
    lobby::LobbySettings lobby;
    connectivity::ConnectivitySettings connectivity;
    tourney::TourneySettings tourney;
    services::ConsentSettings consent;
    // The countries that have a flag, and the tourney's opponents (their names are checked against
    // the UI's fonts when the scene is built).
    tourney::CountryCodes countryCodes;
    tourney::OpponentList opponents;
    progression::ProgressionSettings progression;
    // The UI layout document; it has a "game" and a "loader" section, checked node by node when a
    // scene is built from it.
    nlohmann::json ui;

    // Throws engine::DataError naming the file and the field of the first fault.
    static GameData Load(const engine::DataFiles& files);
};

void Read(engine::DataReader& r, SaveAndLoadSettings& s);

}  // namespace game
