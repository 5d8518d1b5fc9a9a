#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::tourney {

class TourneyFeature;

// The view of a lost tourney, opened on the return to the lobby; its button closes it.
class TourneyFailedViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryShowView();

    levels::LevelsFeature* _levels = nullptr;
    TourneyFeature* _tourney = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
