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

// Ends a tourney level that can go no further: the box is empty, the tray is not full, and no side
// holds three of a group (a group split 2:1 between the sides, or the last item of a group the
// opponent's catch-up took two of, never matches). The items left are cleared without a point and
// the board's completion check runs on the scores. Checked on the frame of each item state change,
// after that frame's matches.
class TourneyBoardEndLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Stuck() const;
    void ClearLeftovers();

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    TourneyFeature* _tourney = nullptr;
    bool _changed = false;
    bool _clearing = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
