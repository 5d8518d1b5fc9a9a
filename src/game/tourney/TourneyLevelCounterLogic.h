#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::levels {
class LevelsFeature;
}

namespace game::tourney {

class TourneyFeature;

// Answers the board's question how many tourneys were played, by which a tourney level's board is
// chosen.
class TourneyLevelCounterLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    levels::LevelsFeature* _levels = nullptr;
    TourneyFeature* _tourney = nullptr;
    engine::Subscription _answer;
};

}  // namespace game::tourney
