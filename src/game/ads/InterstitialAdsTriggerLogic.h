#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::ads {

class AdsFeature;

// The moments the game asks for an interstitial; the gate decides the rest. Listens only while
// enabled. A tourney level that ends and returns to the lobby asks with Tourney. The other three
// moments belong to screens still to come, and each has its handler here ready to be subscribed:
// the loader hiding (GameStart), the pause view closed outside a tourney (PauseHidden), the stars of
// a completed level claimed (LevelComplete).
class InterstitialAdsTriggerLogic : public engine::Component {
public:
    void OnGameStartShown();
    void OnPauseHidden();
    void OnStarsToClaimSet();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    bool CurrentLevelVsOpponent() const;

    AdsFeature* _ads = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::ads
