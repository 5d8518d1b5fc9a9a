#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::wallet {

class CoinsFeature;
class LivesFeature;

// The lobby's coin counter: shows coinsVisible on every level state and every change of it. Its
// plus button asks for the lobby's shop page.
// While the get-more-lives offer is open in the lobby the counter draws above it, so the balance it
// sells for stays in sight, and returns to its place 0.4 s of game time after the offer closed, or at
// once when a level starts. In a level it stays in the hidden lobby: the level's counter shows there.
class CoinsViewLogic : public engine::Component {
public:
    static constexpr float kLowerDelay = 0.4f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();
    void RaiseLayer();
    void LowerLayerLater();
    void LowerLayer();

    CoinsFeature* _coins = nullptr;
    LivesFeature* _lives = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    engine::GameObject* _normalLayer = nullptr;  // where the counter draws while not raised
    int _layerChanges = 0;                       // a lowering still due is dropped by a later change
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
