#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::tourney {

class TourneyFeature;

// The countdown at the start of a tourney level entered from the lobby: its views ("3", "2", "1")
// one after another, each for an equal share of countDownDuration game seconds, all gone when it
// ends. Presentation only: the board takes taps during it, and the opponent waits its own delay.
class TourneyCountDownLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryShowViews();
    void ShowOnly(int index);
    void Finish();

    levels::LevelsFeature* _levels = nullptr;
    TourneyFeature* _tourney = nullptr;
    double _startedAt = 0.0;
    int _shown = -1;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
