/*
 * Turns four game moments into interstitial requests, each under its own placement, and leaves the
 * decision to show to AdsFeature. The tourney moment arrives through the level hub's
 * OnLevelStateSet, subscribed in OnEnable and dropped in OnDisable. The other three are public
 * calls, so they test the enabled state themselves.
 */
#include "game/ads/InterstitialAdsTriggerLogic.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"
#include "game/board/LevelsFeature.h"

namespace game::ads {

void InterstitialAdsTriggerLogic::Awake() {
    _ads = scene().Find<AdsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void InterstitialAdsTriggerLogic::OnEnable() {
    if (_levels) {
        _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    }
}

void InterstitialAdsTriggerLogic::OnDisable() {
    _subscriptions.clear();
}

bool InterstitialAdsTriggerLogic::CurrentLevelVsOpponent() const {
    return _levels && _levels->currentLevelVsOpponent;
}

// Needs no null or enabled test: it runs only through the subscription, made when _levels was
// found and cleared on disable. In a tourney, LevelFailed to Lobby asks for an ad; Lobby entered
// from another state does not.
void InterstitialAdsTriggerLogic::OnLevelStateSet() {
    using levels::EnumLevelState;
    // Back in the lobby from a tourney level's end.
    const bool backFromLevelEnd =
        _levels->state == EnumLevelState::Lobby && (_levels->prevState == EnumLevelState::LevelComplete ||
                                                    _levels->prevState == EnumLevelState::LevelFailed);
    if (_levels->currentLevelVsOpponent && backFromLevelEnd) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::Tourney);
    }
}

void InterstitialAdsTriggerLogic::OnGameStartShown() {
    if (IsActiveAndEnabled()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::GameStart);
    }
}

// Without a level hub the opponent test is false, so the ad is still asked for.
void InterstitialAdsTriggerLogic::OnPauseHidden() {
    if (IsActiveAndEnabled() && !CurrentLevelVsOpponent()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::PauseHidden);
    }
}

void InterstitialAdsTriggerLogic::OnStarsToClaimSet() {
    if (IsActiveAndEnabled()) {
        _ads->TryShowAd(EnumAdType::Interstitial, EnumAdPlacementType::LevelComplete);
    }
}

}  // namespace game::ads
