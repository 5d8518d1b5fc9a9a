/*
 * Gathers the authored data files into one GameData and refuses faulty ones. Load takes them one
 * by one and runs the checks that span several records as soon as those records are in, so its
 * lines cannot be reordered freely. Read handles the store settings, including the defaults a new
 * record starts from.
 */
#include "game/frame/GameData.h"

#include "engine/core/DataReader.h"
#include "engine/ui/UiLayout.h"
#include "game/board/ItemModelTemplate.h"
#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

namespace game {
void Read(engine::DataReader& r, SaveAndLoadSettings& s) {
    r.Required("preferencesKey", s.preferencesKey);
    // The key also prefixes the copies kept aside: with "save", the first goes under
    // "save.kept.1".
    if (s.preferencesKey.empty()) {
        r.Fail("preferencesKey", "must not be empty");
    }
    r.Required("dataVersion", s.dataVersion);
    r.Required("lastValidDataVersion", s.lastValidDataVersion);
    // Equal versions pass: with both at 3, a record saved as 3 is not below the gate at the next
    // load.
    if (s.lastValidDataVersion > s.dataVersion) {
        // Every record the game writes would be older than the gate: progress wiped at every start.
        r.Fail("lastValidDataVersion",
               fmt::format("{} is greater than dataVersion {}: every saved record would be dropped",
                           s.lastValidDataVersion, s.dataVersion));
    }
    r.Required("loadingEnabled", s.loadingEnabled);
    r.Required("savingEnabled", s.savingEnabled);
    // Defaults are optional; without them s.defaults stays as it came in.
    if (r.Has("defaults")) {
        std::string error;
        if (!StoredDataJson::Apply(r.Node().at("defaults"), s.defaults, error)) {
            r.Fail("defaults", error);
        }
    }
}

GameData GameData::Load(const engine::DataFiles& files) {
    GameData data;
    data.store = files.Load<SaveAndLoadSettings>("store.json");
    data.items = files.Load<items::ItemsSettings>("items.json");
    data.layout = files.Load<SceneLayout>("scene.json");
    const auto library = files.Load<items::ItemModelLibrary>(levels::kModelsFile);
    data.levels = files.Load<levels::LevelsSettings>("levels.json");
    // Both model lists must be in the level settings before the check below, which is given only
    // those settings and the file name.
    data.levels.models = library.models;
    data.levels.modelsForTutorial = library.tutorialModels;
    levels::CheckLevelsCanBeGenerated(data.levels, "levels.json");
    CheckBoardFitsTheScene(data.layout, data.levels, data.items);
    data.loader = files.Load<LoaderSettings>("loader.json");
    data.ads = files.Load<ads::AdsSettings>("ads.json");
    data.coins = files.Load<wallet::CoinsSettings>("coins.json");
    data.lives = files.Load<wallet::LivesSettings>("lives.json");
    data.timer = files.Load<clock::TimerSettings>("timer.json");
    // Compares the timer with a figure taken from the levels, so an edit to the levels can make
    // this check fail and name timer.json.
    clock::CheckCountdownFitsADay(data.timer, levels::MostItemsOfALevel(data.levels), "timer.json");
    data.stars = files.Load<stars::StarsSettings>("stars.json");
    data.hints = files.Load<hints::HintsSettings>("hints.json");
    data.tutorial = files.Load<lobby::TutorialSettings>("tutorial.json");
    data.lobby = files.Load<lobby::LobbySettings>("lobby.json");
    data.connectivity = files.Load<connectivity::ConnectivitySettings>("connectivity.json");
    data.tourney = files.Load<tourney::TourneySettings>("tourney.json");
    data.consent = files.Load<services::ConsentSettings>("consent.json");
    // The codes come first because loading the opponents needs them.
    data.countryCodes = tourney::CountryCodes::Load(files.Resolve(tourney::CountryCodes::kFile));
    data.opponents =
        tourney::OpponentList::Load(files.Resolve(tourney::OpponentList::kFile), data.countryCodes);
    data.progression = files.Load<progression::ProgressionSettings>("progression.json");
    data.ui = files.LoadJson(kUiFile);
    // The sections found are not kept: the lookup is made here so that a fault in it stops the
    // load, before a scene is built.
    for (const char* section : {"game", "loader"}) {
        engine::UiLayout::Section(data.ui, section, kUiFile);
    }
    return data;
}

}  // namespace game
