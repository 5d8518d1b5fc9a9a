#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::progression {

class PlayerLevelFeature;

// Experience and level, in classic levels only (a tourney level changes neither). Every match adds
// 200 / generatedItemsCount experience (nothing on a board of no items). A completed level clears
// the experience, adds 1 to the level and raises OnPlayerLevelIncreased; a failed one clears it and
// remembers it, and it comes back only when that same level is continued: any fresh board (also
// one after a failure), a restart from the pause or seconds bought at the time-is-up offer start
// again from 0. Each change
// asks for a save.
class PlayerLevelLogic : public engine::Component {
public:
    void TryAddExperience();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void SetExperience(float real, float shown);

    PlayerLevelFeature* _playerLevel = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    float _lastExperience = 0.0f;
    float _lastVisualExperience = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
