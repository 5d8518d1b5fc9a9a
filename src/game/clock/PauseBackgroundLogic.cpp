/*
 * Opens the pause view when the runtime reports the application going to the background, and does
 * nothing on the return. The subscription lives from OnEnable to OnDisable, and its handler needs
 * the pause feature that Awake looked up.
 */
#include "game/clock/PauseBackgroundLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"
#include "game/clock/PauseFeature.h"

namespace game::clock {

void PauseBackgroundLogic::Awake() {
    _pause = scene().Find<PauseFeature>();
    _ads = scene().Find<ads::AdsFeature>();
}

void PauseBackgroundLogic::OnEnable() {
    _subscriptions.push_back(scene().runtime().OnApplicationPause.Subscribe(
        [this](bool background) { OnApplicationPause(background); }));
}

void PauseBackgroundLogic::OnDisable() {
    _subscriptions.clear();
}

void PauseBackgroundLogic::OnApplicationPause(bool background) {
    if (background && _pause->IsButtonShown() && _pause->CanPause() && !SomethingElseStopsTheGame()) {
        _pause->Show();
    }
}

bool PauseBackgroundLogic::SomethingElseStopsTheGame() const {
    // A scene without the ads feature is judged by the time holders alone.
    return scene().time().IsHeld() || (_ads && _ads->_paused);
}

}  // namespace game::clock
