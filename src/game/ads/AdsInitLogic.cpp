/*
 * Sets the key before Initialize and opens the debugger after it, on the service reached through
 * the hub that Awake looks up.
 */
#include "game/ads/AdsInitLogic.h"

#include "engine/core/Scene.h"
#include "engine/services/AdService.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {

void AdsInitLogic::Awake() {
    _ads = scene().Find<AdsFeature>();
}

void AdsInitLogic::Start() {
    engine::AdService& service = _ads->Service();
    service.SetSdkKey(_ads->settings.sdkKey);
    service.Initialize();
    if (_ads->settings.showDebugger) {
        service.ShowMediationDebugger();
    }
}

}  // namespace game::ads
