#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemsFeature;
}

namespace game::tourney {

class TourneyFeature;

// Scores one point for the side that made each announced match, in classic levels too, then tells the
// board the point was counted and whether the opponent is ahead (the board's completion check).
class TourneyScoreLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountMatch();

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    TourneyFeature* _tourney = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
