/*
 * Reports the pause's state under nested objects, asking for button, view and level afresh on each
 * call; an unset view reads as not shown, and CanPause needs Awake to have run.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/View.h"
#include "game/clock/PauseFeature.h"

namespace game::clock {

void PauseFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("pause", [&] {
            visitor.Bool("isPauseActive", isPauseActive);
            visitor.Bool("_lifeWasPaid", _lifeWasPaid);
            visitor.Bool("pauseBtnShown", IsButtonShown());
            visitor.Bool("pauseViewShown", pauseView.view && pauseView.view->IsShown());
            visitor.Bool("canPause", CanPause());
        });
    });
}

}  // namespace game::clock
