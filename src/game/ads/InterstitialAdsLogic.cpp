/*
 * Connects the shared full-screen handling to the service's interstitial calls, holds the game's
 * time from display to close and counts each accepted close as a watched ad. The hold is released
 * on each way an ad can end here: the close, a failed display and disabling.
 */
#include "game/ads/InterstitialAdsLogic.h"

#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {

// Adds to the base's _subscriptions, which the base clears when disabled.
void InterstitialAdsLogic::SubscribeService(engine::AdService& service) {
    _subscriptions.push_back(
        service.OnInterstitialLoaded.Subscribe([this](const std::string& id) { HandleLoaded(id); }));
    _subscriptions.push_back(service.OnInterstitialLoadFailed.Subscribe(
        [this](const std::string& id, int error) { HandleLoadFailed(id, error); }));
    _subscriptions.push_back(
        service.OnInterstitialDisplayed.Subscribe([this](const std::string& id) { HandleDisplayed(id); }));
    _subscriptions.push_back(service.OnInterstitialDisplayFailed.Subscribe(
        [this](const std::string& id, int error) { HandleDisplayFailed(id, error); }));
    _subscriptions.push_back(
        service.OnInterstitialClicked.Subscribe([this](const std::string& id) { HandleClicked(id); }));
    _subscriptions.push_back(
        service.OnInterstitialHidden.Subscribe([this](const std::string& id) { HandleHidden(id); }));
}

void InterstitialAdsLogic::OnDisable() {
    FullScreenAdsLogic::OnDisable();
    // The time belongs to the runtime and outlives this scene: the next launch must not start held.
    scene().time().Release(kTimeHolder);
}

void InterstitialAdsLogic::ServiceLoad(const std::string& unitId) {
    _service->LoadInterstitial(unitId);
}

void InterstitialAdsLogic::ServiceShow(const std::string& unitId, const std::string& placement) {
    _service->ShowInterstitial(unitId, placement);
}

void InterstitialAdsLogic::AfterDisplayed() {
    scene().time().Hold(kTimeHolder);
}

void InterstitialAdsLogic::AfterDisplayFailed() {
    // The failure can come before the display or after it, so this may run with no hold taken.
    scene().time().Release(kTimeHolder);
}

void InterstitialAdsLogic::HandleHidden(const std::string& unitId) {
    // Requested is accepted too, so a close without a display callback still ends the ad. EndAd
    // then sets None, and a second close is not counted.
    if (!Expect(unitId, "closed", {Phase::Requested, Phase::Displayed})) {
        return;
    }
    scene().time().Release(kTimeHolder);
    _ads->adWatchedTimes = engine::SaturatingAdd(_ads->adWatchedTimes, 1);
    // Comes before OnWatched, so listeners find the ad ended and already counted: 4 watched ads
    // have become 5.
    EndAd();
    _ads->OnWatched.Raise(true);
    Load();
}

}  // namespace game::ads
