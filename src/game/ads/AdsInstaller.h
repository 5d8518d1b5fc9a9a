#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::ads {

struct AdsSettings;
struct AdsStoredFields;

// What the ads are built from: their settings and their part of the stored record with the store's
// call to write into it.
struct AdsInstall {
    const AdsSettings& settings;
    engine::RecordPart<AdsStoredFields> record;
};

// Installs the ads: the hub AdsFeature (the gate) and the logics, in the order their handlers run:
//   AdsSaveAndLoadDataFeature    prepareDataForSaving (copies the ad counters into the record)
//   AdsInitLogic                 (start of the scene: starts the ad service)
//   InterstitialAdsLogic         the service's initialised and interstitial callbacks, OnShow
//   RewardedAdsLogic             the service's initialised and rewarded callbacks, OnShow
//   BannerAdsLogic               the service's initialised and banner callbacks, OnLevelStateSet,
//                                OnProductsUpdated, OnShowBanner, OnHideBanner
//   InterstitialAdsTriggerLogic  OnLevelStateSet (a tourney back in the lobby)
//   AdditionalPlaceAdLogic       the extra place's button, OnLoaded, OnWatched (opens the place),
//                                ItemsFeature.OnItemsSet (after the level has set the button up)
// Runs after the board, whose level hub the gate and the triggers read and whose extra place the
// rewarded ad opens, and after the purchases (the no-ads product). The extra place's handlers see
// OnLoaded and OnWatched before the offers above the ads react to the ad.
class AdsInstaller {
public:
    static constexpr std::string_view kName = "ads";
    static constexpr std::array<std::string_view, 2> kRunsAfter{"board", "purchases"};

    static void Install(engine::Scene& scene, const AdsInstall& in);
};

}  // namespace game::ads
