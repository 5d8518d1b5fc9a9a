#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {

class LevelsFeature;

// Starts play the way the lobby's play button will, until the lobby exists: at start-up it continues
// the saved level or starts a new classic one, one second after a level ends it starts the next, and
// one second after a level was sent to the lobby (an offer's buyer short of coins) it continues it
// from there. It starts nothing over a running level. Out of lives (LevelsFeature.OnIsOutOfLives) it
// starts and continues nothing and raises OnStartWithoutLife, as a tap on the play button without a
// life would; it looks again every frame and plays as soon as a life comes. Whatever it starts, it
// takes the shade off the board first.
class LevelAutoStartLogic : public engine::Component {
public:
    // A level would have started, but the player is out of lives: the lives offer opens on it.
    engine::Event<> OnStartWithoutLife;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelStateSet();
    void StartOrContinue();
    // False, and waiting for a life, when the player is out of lives.
    bool MayPlay();

    LevelsFeature* _levels = nullptr;
    bool _waitingForLife = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
