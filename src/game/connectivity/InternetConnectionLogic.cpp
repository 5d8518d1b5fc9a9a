/*
 * Keeps the connectivity service and the popup's hub in step with the runtime. Awake finds the
 * hub; each update then carries the service's answer over to it. The pause, close-button and
 * console handlers exist only while the component is enabled: OnEnable registers them and
 * OnDisable drops them, so enabling again does not double them.
 */
#include "game/connectivity/InternetConnectionLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/ConnectivityService.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/Button.h"
#include "game/connectivity/InternetConnectionFeature.h"

#include <string>
#include <vector>

namespace game::connectivity {
namespace {

constexpr const char* kConsoleWord = "noInternet";

}  // namespace

void InternetConnectionLogic::Awake() {
    // The scene must already hold the hub when this runs, since the other methods use the pointer
    // directly.
    _hub = scene().Find<InternetConnectionFeature>();
}

void InternetConnectionLogic::OnEnable() {
    auto& runtime = scene().runtime();
    _subscriptions.push_back(runtime.OnApplicationPause.Subscribe(
        [&runtime](bool paused) { runtime.services.Connectivity().SetInBackground(paused); }));
    // Testers see the popup before an action that needs the network asks for it.
    if (auto* console = runtime.console) {
        // The command captures this component, so OnDisable must unregister it under the same
        // word.
        console->Register(kConsoleWord, 0, "Shows the no-internet popup.",
                          [this](const std::vector<int>&) -> std::string {
                              _hub->ShowPopup();
                              return "the no-internet popup is shown";
                          });
    }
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
    if (auto* console = scene().runtime().console) {
        console->Unregister(kConsoleWord);
    }
}

void InternetConnectionLogic::Update() {
    auto& runtime = scene().runtime();
    auto& service = runtime.services.Connectivity();
    // Advancing comes before the reading, so the hub gets the state as of this frame.
    service.Advance(runtime.time.RealTime());
    _hub->SetIsConnected(service.IsReachable());
}

}  // namespace game::connectivity
