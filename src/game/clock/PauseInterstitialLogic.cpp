/*
 * Passes each closing of the pause view on to the interstitial trigger while this component is
 * enabled.
 */
#include "game/clock/PauseInterstitialLogic.h"

#include "engine/core/Scene.h"
#include "game/ads/InterstitialAdsTriggerLogic.h"
#include "game/clock/PauseFeature.h"

namespace game::clock {

void PauseInterstitialLogic::Awake() {
    _pause = scene().Find<PauseFeature>();
    _trigger = scene().Find<ads::InterstitialAdsTriggerLogic>();
}

void PauseInterstitialLogic::OnEnable() {
    // Either one may be absent from the scene; then nothing is subscribed.
    if (_pause && _trigger) {
        _subscription = _pause->OnHidden.Subscribe([this] { _trigger->OnPauseHidden(); });
    }
}

void PauseInterstitialLogic::OnDisable() {
    _subscription.Unsubscribe();
}

}  // namespace game::clock
