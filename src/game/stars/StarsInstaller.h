#pragma once

#include "engine/store/RecordPart.h"
#include "game/stars/StarsStoredFields.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::stars {

struct StarsSettings;

// What the stars are built from: their settings, the UI they bind their views in, and their part of
// the stored record.
struct StarsInstall {
    const StarsSettings& stars;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<StarsStoredFields> record;
};

// Installs the stars: the hub StarsFeature with the refs of the counter, the multiplier gauge and the
// two claim views (the roulette's five zones are drawn from multipliersAngles), and the logics, in
// the order their handlers run:
//   StarsSaveLoadLogic              prepareDataForSaving; OnPreInit (a claim the last run left
//                                   open); OnStarsClaimPendingSet, OnStarsToClaimSet, OnStarsSet
//                                   (ask for a save)
//   StarsBaseLogicLogic             OnLevelStateSet (which stars the level earns, removals),
//                                   OnLastMatchedItemsSet, OnStarsMultiplierSet, OnStarsToClaimSet
//   StarsMultiplierLogic            OnLevelStateSet (reset), OnLastMatchedItemsSet (holds); each
//                                   frame: the fall
//   StarsViewLogic                  OnLevelStateSet (reset, after the removal of a restarted level's
//                                   stars), OnStarsEnabledSet, OnStarsSet (bursts)
//   StarsMultiplierViewLogic        OnStarsMultiplierEnabledSet, OnStarsMultiplierSet; each frame
//   ClaimStarsViewLogic or
//   ClaimStarsRouletteViewLogic     OnLevelStateSet (try to show), their buttons, the ads' events
//                                   (only the one claimViews turns on is enabled)
//   ClaimedStarsCompleteViewLogic   LevelCompleteViewFeature.OnGetStarsEnabled; OnStarsToClaimSet
//                                   while the level is complete (the complete view)
//   LevelCompleteInterstitialLogic  OnStarsToClaimSet while the level is complete
// Runs after the board (matches and level states), the ads (the claim views' rewarded ad and the
// level-complete interstitial) and the clock. A missing ref throws engine::DataError naming it.
class StarsInstaller {
public:
    static constexpr std::string_view kName = "stars";
    static constexpr std::array<std::string_view, 3> kRunsAfter{"board", "ads", "clock"};

    static void Install(engine::Scene& scene, const StarsInstall& in);
};

}  // namespace game::stars
