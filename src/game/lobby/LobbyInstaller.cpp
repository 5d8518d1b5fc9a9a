/*
 * Adds the tutorial hub to a scene, on a new object of its own.
 */
#include "game/lobby/LobbyInstaller.h"

#include "engine/core/Scene.h"
#include "game/lobby/TutorialFeature.h"

namespace game::lobby {

void LobbyInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("TutorialFeature").AddComponent<TutorialFeature>();
}

}  // namespace game::lobby
