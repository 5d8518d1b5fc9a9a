#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::stars {

class StarsFeature;

// The stars counter: "Level {0}" and the stars shown. Every gain of stars sends that many stars
// flying along the path to the icon (a Catmull-Rom curve through the path's points), one after
// another; each landing adds 1 to the shown number and bounces the icon. A new level start stops the
// bursts, removes the stars in flight and shows the real count at once. The counter stays shown
// until the next start; views drawn later in the layout (the lobby) cover it.
class StarsViewLogic : public engine::Component {
public:
    // The stars in flight now.
    const std::vector<engine::GameObject*>& StarsInFlight() const { return _starsTransforms; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset();
    void ShowOrHide();
    void Refresh();
    void Burst(int count);
    void Spawn(int index, const std::vector<glm::vec3>& path);
    void Land(engine::GameObject& star);
    void Bounce();
    void RemoveStarsInFlight();
    std::vector<glm::vec3> PathInWorld() const;

    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::GameObject*> _starsTransforms;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
