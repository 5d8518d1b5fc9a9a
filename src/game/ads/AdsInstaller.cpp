/*
 * Puts the hub on one scene object and the seven logics on a second, handing the settings to the
 * hub and the stored record to the save logic.
 */
#include "game/ads/AdsInstaller.h"

#include "engine/core/Scene.h"
#include "game/ads/AdditionalPlaceAdLogic.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/AdsInitLogic.h"
#include "game/ads/AdsSaveAndLoadDataFeature.h"
#include "game/ads/BannerAdsLogic.h"
#include "game/ads/InterstitialAdsLogic.h"
#include "game/ads/InterstitialAdsTriggerLogic.h"
#include "game/ads/RewardedAdsLogic.h"

namespace game::ads {

void AdsInstaller::Install(engine::Scene& scene, const AdsInstall& in) {
    scene.CreateObject("AdsFeature").AddComponent<AdsFeature>(in.settings);
    auto& logics = scene.CreateObject("AdsLogics");
    // The component keeps references to both arguments, so the record's fields and the event must
    // outlive it.
    logics.AddComponent<AdsSaveAndLoadDataFeature>(in.record.fields, in.record.prepareDataForSaving);
    logics.AddComponent<AdsInitLogic>();
    logics.AddComponent<InterstitialAdsLogic>();
    logics.AddComponent<RewardedAdsLogic>();
    logics.AddComponent<BannerAdsLogic>();
    logics.AddComponent<InterstitialAdsTriggerLogic>();
    logics.AddComponent<AdditionalPlaceAdLogic>();
}

}  // namespace game::ads
