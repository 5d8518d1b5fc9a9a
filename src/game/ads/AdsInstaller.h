#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/ads/AdsLevelLink.h"

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::ads {

struct AdsSettings;
struct AdsStoredFields;

// What the ads are built from: their settings, their reads of the level flow, and their part of the
// stored record with the store's call to write into it.
struct AdsInstall {
    const AdsSettings& settings;
    AdsLevelLink level;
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
// Runs after the board: the level link reads the level hub, and the extra place button's handlers (on
// the board) see OnLoaded and OnWatched before anything else here reacts to the ad.
class AdsInstaller {
public:
    static constexpr std::string_view kName = "ads";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"board"};

    static void Install(engine::Scene& scene, const AdsInstall& in);
};

}  // namespace game::ads
