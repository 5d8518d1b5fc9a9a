#pragma once

#include "game/frame/GameData.h"

namespace engine {
class Scene;
}

namespace game {

// The one place that composes the game scene: it runs each subsystem's installer, in the order their
// components come to life (the order of every event's handlers). Throws engine::DataError when the UI
// document lacks a node the game binds.
class GameScene {
public:
    static void Build(engine::Scene& scene, const GameData& data);
};

}  // namespace game
