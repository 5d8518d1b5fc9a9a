#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelCompleteViewFeature;
}

namespace game::tourney {

class TourneyFeature;

// The view telling how many completed classic levels unlock tourneys, opened by the lobby's
// not-ready button and the level complete view's. Its label's {0} is filled with
// completeLevelsForTourney at the first opening and keeps the result.
class TourneyNotReadyViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();

    TourneyFeature* _tourney = nullptr;
    levels::LevelCompleteViewFeature* _completeView = nullptr;
    bool _textFilled = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
