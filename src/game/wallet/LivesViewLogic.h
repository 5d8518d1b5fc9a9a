#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game::wallet {

class LivesFeature;

// The top bar's lives counter: the shown count (or the unlimited label) and the time to the next
// life, "Full" at or above the cap or with unlimited lives; redrawn every second of the lives clock
// and on every change of the shown count. Its button opens the get-more-lives offer, so with unlimited
// lives it shows not interactable.
class LivesViewLogic : public engine::Component {
public:
    // "Full", or "mm:ss" of secondsLeft (minutes not wrapped into hours).
    static std::string TimeLeftText(const LivesFeature& lives);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();

    LivesFeature* _lives = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
