#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::collect {
class CollectStuffEffectFeature;
}  // namespace game::collect

namespace game::tourney {

class TourneyFeature;

// The prize view of a won tourney, opened on the return to the lobby. The prize was credited when
// the tourney was won; collecting it (either button) brings the shown coins up to it, once.
class TourneyRewardLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryShowView();
    void HideView();

    levels::LevelsFeature* _levels = nullptr;
    TourneyFeature* _tourney = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    bool _isRewardTaken = true;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
