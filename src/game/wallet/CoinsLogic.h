#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::wallet {

class CoinsFeature;

// The first launch's balance: on the level hub's OnInit of the first launch the balance is set to
// coinsAtStart; at every launch the screen then shows the balance. Both are written directly,
// without events.
class CoinsLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();

    CoinsFeature* _coins = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
