/*
 * Creates the audio hub on its own scene object; nothing here raises its OnInit.
 */
#include "game/services/ServicesInstaller.h"

#include "engine/core/Scene.h"
#include "game/services/AudioFeature.h"

namespace game::services {

void ServicesInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("AudioFeature").AddComponent<AudioFeature>();
}

}  // namespace game::services
