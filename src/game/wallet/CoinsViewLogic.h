#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::wallet {

class CoinsFeature;

// The top bar's coin counter: shows coinsVisible on every level state and every change of it. Its
// plus button opens the shop page; until the shop exists it stays not interactable (authored so).
class CoinsViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();

    CoinsFeature* _coins = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
