#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::ads {
class InterstitialAdsTriggerLogic;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::stars {

class StarsFeature;

// Asks for the level-complete interstitial when the stars of a completed level are claimed, and only
// while the level is complete: the claim that a relaunch makes for a claim left open shows no ad.
class LevelCompleteInterstitialLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    ads::InterstitialAdsTriggerLogic* _trigger = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
