/*
 * Turns moments of the game into requests for an interstitial, each passed to the hub's TryShowAd
 * with its own placement. The level state is followed by subscription between OnEnable and
 * OnDisable. The public handlers can be called at any time, so they check for themselves that the
 * component is active.
 */
#include "game/ads/InterstitialAdsTriggerLogic.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {

void InterstitialAdsTriggerLogic::Awake() {
    // OnEnable uses this pointer without a check, so it has to be set first.
    _ads = scene().Find<AdsFeature>();
}

void InterstitialAdsTriggerLogic::OnEnable() {
    // The level link may have no such event; then nothing is subscribed and no Tourney ad is asked
    // for.
    if (auto* levelStateSet = _ads->Level().levelStateSet) {
        _subscriptions.push_back(levelStateSet->Subscribe([this] { OnLevelStateSet(); }));
    }
}

void InterstitialAdsTriggerLogic::OnDisable() {
    _subscriptions.clear();
}

void InterstitialAdsTriggerLogic::OnLevelStateSet() {
    const AdsLevelLink& level = _ads->Level();
    if (level.CurrentLevelVsOpponent() && level.BackInLobbyFromLevelEnd()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::Tourney);
    }
}

void InterstitialAdsTriggerLogic::OnGameStartShown() {
    if (IsActiveAndEnabled()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::GameStart);
    }
}

void InterstitialAdsTriggerLogic::OnPauseHidden() {
    if (IsActiveAndEnabled() && !_ads->Level().CurrentLevelVsOpponent()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::PauseHidden);
    }
}

void InterstitialAdsTriggerLogic::OnStarsToClaimSet() {
    if (IsActiveAndEnabled()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::LevelComplete);
    }
}

}  // namespace game::ads
