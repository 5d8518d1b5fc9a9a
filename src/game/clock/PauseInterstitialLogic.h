#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::ads {
class InterstitialAdsTriggerLogic;
}

namespace game::clock {

class PauseFeature;

// A closed pause view is a moment to ask for an interstitial (outside a tourney level; the ads'
// gate decides the rest). The pause has released the game's time by then, so the ad may stop it
// again.
class PauseInterstitialLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PauseFeature* _pause = nullptr;
    ads::InterstitialAdsTriggerLogic* _trigger = nullptr;
    engine::Subscription _subscription;
};

}  // namespace game::clock
