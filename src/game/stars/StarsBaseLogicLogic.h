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

namespace game::stars {

class StarsFeature;

// Which stars a level earns and when they leave it: at every Running state it switches plain stars
// (off in the tutorial and in tourney levels) and the multiplier (from firstLevelWithStarsMultiplier
// on, off in tourney levels) on or off; each match pays a star, or the multiplier's stars; a failed
// level, a fresh classic start and a claim clear the count. Listens only while enabled.
class StarsBaseLogicLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void EnableDisableStarsAtLevelStart();
    void TryRemoveStarsOnRestartLevel();
    void AddStarsFromMatch();
    void AddStarsFromMultiplier();
    void RemoveStars();

    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
