#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::wallet {

class CoinsFeature;
class LivesFeature;

// The coin counter of a level: shown only while the level is not in the lobby and an offer that
// sells for coins is open (no free places, time is up, get more lives, get more hints), so the
// player sees what can be paid. Its amount follows coinsVisible whether shown or not. The offers of
// the clock and the hints, built on the wallet, answer the coins hub's requests.
class CoinsAtLevelViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void RedrawAmount();
    bool AnyOfferOpen() const;

    CoinsFeature* _coins = nullptr;
    LivesFeature* _lives = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    bool _getMoreHintsSeen = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
