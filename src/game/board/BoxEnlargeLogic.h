#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {

class LevelsFeature;

// Widens or narrows the box to the screen's aspect ratio at every level start, and again whenever
// the screen changes shape during a level (a window being resized).
class BoxEnlargeLogic : public engine::Component {
public:
    // The narrowest and the widest screens the box is fitted to (width / height).
    static constexpr float kNarrowestAspect = 18.0f / 39.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    // 0 at aspect 18:39 (and taller), 1 at aspect 3:4 (and wider).
    static float WidthFactor(float aspect);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FitWalls();
    float _fittedFactor = -1.0f;  // the width factor the walls stand at (none yet)

    LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
