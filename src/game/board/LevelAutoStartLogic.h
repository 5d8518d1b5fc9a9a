#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {

class LevelsFeature;

// Starts play the way the lobby's play button will, until the lobby exists: at start-up it continues
// the saved level or starts a new classic one, and one second after a level ends it starts the next.
class LevelAutoStartLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartOrContinue();

    LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
