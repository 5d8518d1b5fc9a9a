#include "game/services/ServicesInstaller.h"

#include "engine/core/Scene.h"
#include "game/services/AudioFeature.h"
#include "game/services/VibrationsFeature.h"
#include "game/services/VibrationsLogic.h"
#include "game/services/VibrationsSaveAndLoadLogic.h"

namespace game::services {

void ServicesInstaller::Install(engine::Scene& scene, const ServicesInstall& in) {
    scene.CreateObject("AudioFeature").AddComponent<AudioFeature>();
    scene.CreateObject("VibrationsFeature").AddComponent<VibrationsFeature>();
    auto& logics = scene.CreateObject("ServicesLogics");
    logics.AddComponent<VibrationsSaveAndLoadLogic>(in.record);
    logics.AddComponent<VibrationsLogic>();
}

}  // namespace game::services
