#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::stars {

class StarsFeature;

// The multiplier gauge: "{multiplier}X" and a bar as wide as the progress left (hidden below its
// minimum width). A rise of the multiplier to 2 or more refills the bar over decreaseStoppedTime
// while the label keeps the old value; once the hold ends the per-frame refresh takes the bar and
// the label back, killing a refill still under way.
class StarsMultiplierViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowOrHide();
    void Refresh();
    void Refill();
    void SetBarWidth(float width);
    float BarWidth() const;

    StarsFeature* _stars = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
