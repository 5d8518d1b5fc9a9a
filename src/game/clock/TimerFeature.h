#pragma once

#include "engine/core/Component.h"

namespace game::clock {

// The hub of the level timer.
class TimerFeature : public engine::Component {
public:
    // The time-is-up offer waits for an answer.
    bool waitingForContinue = false;
};

}  // namespace game::clock
