#pragma once

#include "game/frame/GameData.h"

namespace engine {
class Scene;
}

namespace game {

// The one place that composes the game scene: every object and component, in the order they come to
// life. The start-up component comes first, then the scenery, the hubs, and the logics.
class GameScene {
public:
    static void Build(engine::Scene& scene, const GameData& data);
};

}  // namespace game
