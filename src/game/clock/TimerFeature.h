#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"

namespace game::clock {

// The hub of the level timer.
class TimerFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"timer": whether the level waits for a continue.
    void Describe(engine::FieldVisitor& visitor) const override;

    // The time-is-up offer waits for an answer.
    bool waitingForContinue = false;
};

}  // namespace game::clock
