#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::wallet {

struct CoinsSettings;
struct LivesSettings;
struct WalletStoredFields;

// What the wallet is built from: its settings, the UI it binds its refs in, its part of the stored
// record with the store's call to write into it and the request to write the record, and the
// decline delay its tray-full offer shares with the stars' claim.
struct WalletInstall {
    const CoinsSettings& coins;
    const LivesSettings& lives;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<WalletStoredFields> record;
    float noThanksTextAppearDelay;  // real seconds; the claim-stars roulette shares it
};

// Installs the wallet: the hubs CoinsFeature (it answers the console's "coins" while enabled) and
// LivesFeature (it copies its own part of the record), the refs of the top bar's counters, of the
// level's coin counter and of the get-more-lives offer, and the logics, in the order their handlers
// run:
//   NoFreePlacesViewLogic      the tray-full offer (its view is the level hub's): OnItemStateSet,
//                              OnItemsSet (after the extra place is set), OnLevelStateSet, its three
//                              buttons, AdsFeature.OnLoaded and its offer ad's end; each frame while
//                              shown (the no-thanks fade, the ad button). First, so the level's events
//                              reach it before the wallet's counters
//   CoinsSaveAndLoadDataLogic  prepareDataForSaving; OnCoinsSet (asks for a save)
//   CoinsLogic                 LevelsFeature.OnInit (the first launch's balance)
//   LivesLogic                 the lives requests; LevelsFeature.OnInit (the first launch's lives,
//                              the lives clock), OnLevelStateSet and OnSavedLevelLost (a lost level
//                              pays a life); it answers LevelsFeature.OnIsOutOfLives
//   CoinsViewLogic             OnLevelStateSet, OnVisibleCoinsSet, the get-more-lives offer's show
//                              and hide (the counter's layer)
//   CoinsAtLevelViewLogic      OnLevelStateSet, OnIsNoFreePlacesViewActiveSet, the get-more-lives
//                              offer's show and hide, OnRefreshCoinsAtLevelView, OnVisibleCoinsSet;
//                              each frame: the get-more-hints offer's open or closed
//   LivesViewLogic             OnTimeForNextLifeUpdated, OnVisibleAmountChanged
//   GetMoreLivesViewLogic      the offer's show, hide and refresh, OnTimeForNextLifeUpdated,
//                              OnVisibleAmountChanged, AdsFeature.OnLoaded and its own ad's end,
//                              OnLevelStateSet, the result views' next level and restart without a
//                              life, the lives counter's button and the offer's buttons
// Runs after the board, whose level hub it reads, the ads, whose rewarded ads two of its offers
// sell, and the flying rewards, which carry the lives the get-more-lives offer grants. A buyer short of coins
// is sent to the shop through OnOpenShop, which the lobby answers. A missing ref throws engine::DataError
// naming it.
class WalletInstaller {
public:
    static constexpr std::string_view kName = "wallet";
    static constexpr std::array<std::string_view, 3> kRunsAfter{"board", "ads", "collect"};

    static void Install(engine::Scene& scene, const WalletInstall& in);
};

}  // namespace game::wallet
