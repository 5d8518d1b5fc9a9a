#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::connectivity {

class InternetConnectionFeature;

// Each frame: lets the connectivity service move on by the runtime's real time, then sets the hub's
// flag from what it reports. It tells the service when the application goes to the background and
// back, closes the popup on its close button, and shows it on the console's "noInternet".
class InternetConnectionLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    InternetConnectionFeature* _hub = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::connectivity
