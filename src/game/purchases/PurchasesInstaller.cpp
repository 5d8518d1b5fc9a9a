/*
 * Puts the purchases hub on a scene object of its own, with no logic component beside it.
 */
#include "game/purchases/PurchasesInstaller.h"

#include "engine/core/Scene.h"
#include "game/purchases/PurchasesFeature.h"

namespace game::purchases {

void PurchasesInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("PurchasesFeature").AddComponent<PurchasesFeature>();
}

}  // namespace game::purchases
