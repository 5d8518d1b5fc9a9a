#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::ads {

class AdsFeature;

// The rewarded ad of the tray's extra place. Its button takes a press while the ad can be shown (on
// every loaded ad and every new board); a press asks for the ad unless the tray is full or the level
// waits for the time-is-up offer's answer; a watched ad of this placement opens the place for the
// rest of the level. The level closes the place and shows the button as each level starts.
class AdditionalPlaceAdLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshButton();
    void OnButtonClicked();
    void OnAdWatched(bool watched);

    AdsFeature* _ads = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::ads
