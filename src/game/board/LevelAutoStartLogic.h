#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {

class LevelsFeature;

// Starts play the way the lobby's play button will, until the lobby exists: at start-up it continues
// the saved level or starts a new classic one, and one second after a level ends it starts the next.
// Out of lives (LevelsFeature.OnIsOutOfLives) it starts and continues nothing; it looks again every
// frame and plays as soon as a life comes.
class LevelAutoStartLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartOrContinue();
    void StartNext();
    // False, and waiting for a life, when the player is out of lives.
    bool MayPlay();

    LevelsFeature* _levels = nullptr;
    bool _waitingForLife = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
