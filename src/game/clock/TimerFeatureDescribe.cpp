#include "engine/core/FieldVisitor.h"
#include "game/clock/TimerFeature.h"

namespace game::clock {

void TimerFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("timer", [&] { visitor.Bool("waitingForContinue", waitingForContinue); });
    });
}

}  // namespace game::clock
