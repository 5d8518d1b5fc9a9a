#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {

class LevelsFeature;

// Widens or narrows the box to the screen's aspect ratio at every level start.
class BoxEnlargeLogic : public engine::Component {
public:
    // 0 at aspect 18:39 (and taller), 1 at aspect 3:4 (and wider).
    static float WidthFactor(float aspect);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitWalls();

    LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
