#include "game/ads/AdsInstaller.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {

void AdsInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("AdsFeature").AddComponent<AdsFeature>();
}

}  // namespace game::ads
