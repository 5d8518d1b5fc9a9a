#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/connectivity/NoInternetConnectionViewRefs.h"

namespace game::connectivity {

// The hub of the internet connection: whether the device reaches the internet (false until the
// first answer), raised on each change only, and the no-internet popup that an action needing the
// network shows instead of acting while offline.
class InternetConnectionFeature : public engine::Component, public engine::Describable {
public:
    explicit InternetConnectionFeature(NoInternetConnectionViewRefs refs) : view(refs) {}

    // "hubs"/"connectivity": the flag and whether the popup is open.
    void Describe(engine::FieldVisitor& visitor) const override;

    engine::Event<> OnIsConnectedSet;

    bool isConnected = false;
    NoInternetConnectionViewRefs view;

    // Assigns and raises OnIsConnectedSet, only when the value changes.
    void SetIsConnected(bool connected);
    // Shows the popup and its shade; a popup already open stays as it is. Offline, it asks the
    // connectivity service to check early, so the player waits no longer than needed.
    void ShowPopup();
    void HidePopup();
    bool IsPopupOpen() const;
};

}  // namespace game::connectivity
