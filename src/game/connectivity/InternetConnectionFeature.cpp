/*
 * Holds the online flag and opens or closes the no-internet popup. Changes of the flag are raised
 * as an event; the popup neither opens nor closes by itself when the flag changes here.
 */
#include "game/connectivity/InternetConnectionFeature.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/ConnectivityService.h"
#include "engine/ui/View.h"

namespace game::connectivity {

void InternetConnectionFeature::SetIsConnected(bool connected) {
    if (isConnected == connected) {
        return;
    }
    // Assigned before the raise, so handlers read the new value.
    isConnected = connected;
    OnIsConnectedSet.Raise();
}

void InternetConnectionFeature::ShowPopup() {
    // Comes before the open check, so asking again while the popup is open still requests an early
    // check.
    if (!isConnected) {
        scene().runtime().services.Connectivity().CheckSoon();
    }
    if (IsPopupOpen()) {
        return;
    }
    for (engine::View* part : {view.shade, view.view}) {
        if (part) {
            part->Show();
        }
    }
}

void InternetConnectionFeature::HidePopup() {
    for (engine::View* part : {view.view, view.shade}) {
        if (part) {
            part->Hide();
        }
    }
}

bool InternetConnectionFeature::IsPopupOpen() const {
    // Without a bound view the popup counts as closed.
    return view.view && view.view->IsShown();
}

}  // namespace game::connectivity
