#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::lobby {

class LobbyFeature;

// The top menu (coins, lives, settings) shows in the Lobby state only.
class TopMenuViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    levels::LevelsFeature* _levels = nullptr;
    LobbyFeature* _lobby = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::lobby
