#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace game::items {
class ItemsFeature;
}

namespace game::levels {
class LevelsFeature;
}

namespace game::hints {

class HintsFeature;

// The hint button on the board: shown in a running level from firstLevelWithHints on, with the shown
// count (a badge) or a plus sign when none are owned, and interactable only while a hint can help.
// While it can help it shakes after hintShakeDelay seconds without a match, then every
// hintShakeDisabledDuration; a new shake first completes the last one and hiding the button stops a
// shake at rest, so shakes never drift the button. Each shake's look is seeded from the effects
// stream.
class HintsAtLevelViewLogic : public engine::Component {
public:
    // A hint could finish a group of the player's in the tray now.
    bool HintsCanBeUsed() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Draw();
    void Refresh();
    void Shake();
    void StopShake();

    HintsFeature* _hints = nullptr;
    items::ItemsFeature* _items = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    bool _atRestKnown = false;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::hints
