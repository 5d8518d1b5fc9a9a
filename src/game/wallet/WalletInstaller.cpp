#include "game/wallet/WalletInstaller.h"

#include "engine/core/Scene.h"
#include "game/wallet/LivesFeature.h"

namespace game::wallet {

void WalletInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("LivesFeature").AddComponent<LivesFeature>();
}

}  // namespace game::wallet
