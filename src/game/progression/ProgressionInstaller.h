#pragma once

#include "engine/store/RecordPart.h"
#include "game/progression/ProgressionStoredFields.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::progression {

struct ProgressionSettings;

// What the progression rewards are built from: their settings, the UI they bind the chest views and
// the reward view in, and their part of the stored record.
struct ProgressionInstall {
    const ProgressionSettings& settings;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<ProgressionStoredFields> record;
    // Whether this start is the first of another version of the game (asked at the start-up, once
    // the record is loaded; a start without a loaded record, or with one that names no version, is
    // none).
    std::function<bool()> updatedSinceLastRun;
};

// Installs the chests, the player level and the reward view: the hubs ChestsFeature (it keeps the
// chests' part of the record and answers the console's "AddStarsToChest" and "AddLevelsToChest"
// while enabled), PlayerLevelFeature (it keeps the player level's part of the record) and
// RewardViewFeature, with the refs of the two chest views and the player level badge of the
// lobby's main page and of the reward view, and the logics, in the order their handlers run:
//   ChestsFeature              prepareDataForSaving; OnProgressChanged (asks for a save)
//   PlayerLevelFeature         prepareDataForSaving
//   PlayerLevelLogic           ItemsFeature.OnLastMatchedItemsSet (experience), OnLevelStateSet
//                              (the level on a completion, the experience on every end and start)
//   ChestsLogic                OnChangeProgress, OnChangeVisualProgress, OnGiveReward,
//                              StarsFeature.OnStarsToClaimSet (the claimed stars fill the stars chest),
//                              OnPlayerLevelIncreased (the levels chest)
//   RewardViewFeature          its two buttons; CollectStuffEffectFeature.OnStuffCollected (the shown
//                              coins and lives of every flight)
//   ChestsProgressViewsLogic   LevelsFeature.OnInit (the buttons; shown = real), OnLevelStateSet (the
//                              views, the stars' flight on a lobby entry), OnVisualProgressChanged,
//                              OnStarsToClaimSet, OnStuffCollected (stars and levels),
//                              LevelCompleteViewFeature.OnShow and OnProgressChanged (the lobby
//                              button's green point)
//   PlayerLevelViewLogic       LevelsFeature.OnInit (shown = real; the first start of another
//                              version drops the unfinished level), OnLevelStateSet (the badge's
//                              count-up in the lobby), OnVisualProgressChanged (the badge's bar)
// Runs after the board, the wallet (the rewards' coins and lives), the ads, the hints (the rewards'
// hints), the stars (their claim) and the flying rewards. A missing ref throws engine::DataError
// naming it.
class ProgressionInstaller {
public:
    static constexpr std::string_view kName = "progression";
    static constexpr std::array<std::string_view, 6> kRunsAfter{"board", "wallet", "ads",
                                                                "hints", "stars",  "collect"};

    static void Install(engine::Scene& scene, const ProgressionInstall& in);
};

}  // namespace game::progression
