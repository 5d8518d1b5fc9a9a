#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/clock/ClockLevelLink.h"

#include <utility>
#include <vector>

namespace game::clock {

class TimerFeature;

// Answers the end of a classic level's countdown until the time-is-up offer is built, as the offer's
// close button will: the level fails, and the failure costs a life (the lives pay one for every
// failed level). A tourney level's countdown never ends here: it has none.
class TimeIsUpPlaceholderLogic : public engine::Component {
public:
    explicit TimeIsUpPlaceholderLogic(ClockLevelLink level) : _level(std::move(level)) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimerFinished();

    ClockLevelLink _level;
    TimerFeature* _timer = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
