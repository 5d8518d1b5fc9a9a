#include "game/connectivity/InternetConnectionLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/ConnectivityService.h"
#include "engine/ui/Button.h"
#include "game/connectivity/InternetConnectionFeature.h"

namespace game::connectivity {

void InternetConnectionLogic::Awake() {
    _hub = scene().Find<InternetConnectionFeature>();
}

void InternetConnectionLogic::OnEnable() {
    auto& runtime = scene().runtime();
    _subscriptions.push_back(runtime.OnApplicationPause.Subscribe(
        [&runtime](bool paused) { runtime.services.Connectivity().SetInBackground(paused); }));
    if (_hub->view.closeBtn) {
        _subscriptions.push_back(_hub->view.closeBtn->OnClick.Subscribe([this] {
            if (_hub->IsPopupOpen()) {
                _hub->HidePopup();
            }
        }));
    }
}

void InternetConnectionLogic::OnDisable() {
    _subscriptions.clear();
}

void InternetConnectionLogic::Update() {
    auto& runtime = scene().runtime();
    auto& service = runtime.services.Connectivity();
    service.Advance(runtime.time.RealTime());
    _hub->SetIsConnected(service.IsReachable());
}

}  // namespace game::connectivity
