#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::wallet {

struct CoinsSettings;
struct LivesSettings;
struct WalletStoredFields;

// What the wallet is built from: its settings, the UI it binds its refs in, and its part of the
// stored record with the store's call to write into it and the request to write the record.
struct WalletInstall {
    const CoinsSettings& coins;
    const LivesSettings& lives;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<WalletStoredFields> record;
    // The get-more-hints offer is open (it sells for coins too); the hints are built after the wallet.
    std::function<bool()> getMoreHintsViewActive;
};

// Installs the wallet: the hubs CoinsFeature (it answers the console's "coins" while enabled) and
// LivesFeature (it copies its own part of the record), the refs of the top bar's counters, of the
// level's coin counter and of the get-more-lives offer, and the logics, in the order their handlers
// run:
//   CoinsSaveAndLoadDataLogic  prepareDataForSaving; OnCoinsSet (asks for a save)
//   CoinsLogic                 LevelsFeature.OnInit (the first launch's balance)
//   LivesLogic                 the lives requests; LevelsFeature.OnInit (the first launch's lives,
//                              the lives clock), OnLevelStateSet and OnSavedLevelLost (a lost level
//                              pays a life); it answers LevelsFeature.OnIsOutOfLives
//   CoinsViewLogic             OnLevelStateSet, OnVisibleCoinsSet, the get-more-lives offer's show
//                              and hide (the counter's layer)
//   CoinsAtLevelViewLogic      OnLevelStateSet, OnIsNoFreePlacesViewActiveSet, the get-more-lives
//                              offer's show and hide, OnVisibleCoinsSet; each frame: the
//                              get-more-hints offer's open or closed
//   LivesViewLogic             OnTimeForNextLifeUpdated, OnVisibleAmountChanged
//   GetMoreLivesViewLogic      the offer's show, hide and refresh, OnTimeForNextLifeUpdated,
//                              OnVisibleAmountChanged, AdsFeature.OnLoaded and its own ad's end,
//                              OnLevelStateSet, the lives counter's button and the offer's buttons
//                              (the scene's composition opens it on a tap that would start a level
//                              without a life, and closes it on a turn to the shop)
// Runs after the board: the wallet reads the level hub, never the other way round; the offer finds
// the ads and lobby hubs (created later) when the scene awakes, and sends a buyer short of coins to
// the lobby's shop page. A missing ref throws engine::DataError naming it.
class WalletInstaller {
public:
    static constexpr std::string_view kName = "wallet";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"board"};

    static void Install(engine::Scene& scene, const WalletInstall& in);
};

}  // namespace game::wallet
