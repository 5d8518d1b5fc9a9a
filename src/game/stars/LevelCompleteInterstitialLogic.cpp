/*
 * Passes the claim event of a completed level on to the interstitial trigger, which decides what
 * follows.
 */
#include "game/stars/LevelCompleteInterstitialLogic.h"

#include "engine/core/Scene.h"
#include "game/ads/InterstitialAdsTriggerLogic.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

namespace game::stars {

void LevelCompleteInterstitialLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _trigger = scene().Find<ads::InterstitialAdsTriggerLogic>();
}

void LevelCompleteInterstitialLogic::OnEnable() {
    _subscriptions.push_back(_stars->OnStarsToClaimSet.Subscribe([this] {
        // The trigger is optional: when the scene lookup found none, the claim goes by without a
        // request. The state is read at the moment of the claim.
        if (_trigger && _levels->state == levels::EnumLevelState::LevelComplete) {
            _trigger->OnStarsToClaimSet();
        }
    }));
}

void LevelCompleteInterstitialLogic::OnDisable() {
    _subscriptions.clear();
}

}  // namespace game::stars
