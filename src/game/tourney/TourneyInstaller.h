#pragma once

#include "engine/store/RecordPart.h"
#include "game/tourney/NamesAndFlags.h"
#include "game/tourney/TourneyStoredFields.h"
#include "game/wallet/WalletStoredFields.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::tourney {

struct TourneySettings;

// What the versus mode is built from: its settings, the UI it binds its views in, its part of the
// stored record, and the wallet's part (a save in the second before a tourney's end holds its prize
// or its life).
struct TourneyInstall {
    const TourneySettings& settings;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<TourneyStoredFields> record;
    engine::RecordPart<wallet::WalletStoredFields> wallet;
};

// Installs the versus mode: the hub TourneyFeature with the refs of its views and buttons, and its
// logics, in the order their handlers run:
//   TourneySaveLoadDataLogic    prepareDataForSaving; OnStoredFieldsChanged (asks for a save);
//                               OnMatchPointCounted, OnLevelStateSet, OnItemsSet (the outcome
//                               pending in a tourney's last second)
//   TourneyScoreLogic           ItemsFeature.OnLastMatchedItemsSet (counts the point, then raises the
//                               board's OnMatchPointCounted); OnLevelStateSet (the score view, the
//                               reset, the opponent's name); LevelsFeature.OnInit (the player's
//                               country); OnScoreSet, OnPlayerCountrySet, OnOpponentNameAndCountrySet
//   TourneyLevelCounterLogic    answers LevelsFeature.OnGetTourneysCountPlayed
//   TourneyLogic                OnLevelStateSet (outcome, return, objects, the open button),
//                               LevelsFeature.OnInit (the first offer), OnIsConnectedSet, the open
//                               button (offline: the popup), LevelCompleteViewFeature.OnShow (its
//                               tourney buttons)
//   TourneyAILogic              ItemsFeature.OnItemsSet, OnLevelStateSet; each frame: the opponent
//   TourneyBoardEndLogic        ItemsFeature.OnItemStateSet; each frame: a board no side can finish
//   TourneyCountDownLogic       OnLevelStateSet; each frame: the countdown
//   TourneyRewardPreviewLogic   the open button, the complete view's tourney button, its buttons,
//                               its ad, the ads' OnLoaded; each real second while open: the ad button
//   TourneyRewardLogic          OnLevelStateSet, its buttons
//   TourneyFailedViewLogic      OnLevelStateSet, its button
//   TourneyNotReadyViewLogic    both not-ready buttons, its button
//   TourneyOpponentMarkLogic    (each frame, after the board's place looks)
//   then the names and flags (NamesAndFlags: the countries, the name prompt)
// Runs after the board (it counts the board's matches), the wallet (entry and prize in coins, the
// life of a loss), the ads (the entry's rewarded ad), the lobby (the shop page, the lobby's buttons)
// and the connectivity (a tourney needs the connection). A missing ref, or a not-ready text that is
// no template of {0}, throws engine::DataError naming it.
class TourneyInstaller {
public:
    static constexpr std::string_view kName = "tourney";
    static constexpr std::array<std::string_view, 6> kRunsAfter{"board", "wallet",       "ads",
                                                                "lobby", "connectivity", "collect"};

    static void Install(engine::Scene& scene, const TourneyInstall& in, const NamesAndFlagsInstall& names);
};

}  // namespace game::tourney
