#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemsFeature;
}

namespace game::stars {

class StarsFeature;

// The multiplier: each match while it is enabled raises it by one and holds its progress at 100 for
// decreaseStoppedTime of game time (each match its own hold; any hold that ends clears the flag,
// even while a later one runs, and a level change cancels none); every frame, whatever the state,
// the progress falls by the frame's game time at a speed the curve gives, and at 0 the multiplier
// drops straight to 1. A fresh level start resets it without an event. Listens only while enabled.
class StarsMultiplierLogic : public engine::Component {
public:
    // Holds running now (the dump shows them).
    int HoldsRunning() const { return _holdsRunning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AddStarsAndMultiplierProgress();
    void TryDecreaseMultiplierProgress(float seconds);
    void CheckIfMultiplierDropped();
    void Init();

    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    int _holdsRunning = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
