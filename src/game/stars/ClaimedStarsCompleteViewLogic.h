#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelCompleteViewFeature;
class LevelsFeature;
}  // namespace game::levels

namespace game::stars {

class StarsFeature;

// A level with stars ends with their claim, then the level complete view: the view asks here whether
// the stars are enabled for the level (then it waits), and opens when the completed level's stars are
// claimed. The claim that a relaunch makes for a claim left open opens nothing: the level is not
// complete then.
class ClaimedStarsCompleteViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    levels::LevelCompleteViewFeature* _view = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
