/*
 * Builds the level clock in a scene: it binds the timer's view and label, creates the hub with
 * them and the stored record, then adds the logics that work on the hub.
 */
#include "game/clock/ClockInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/clock/TimeIsUpPlaceholderLogic.h"
#include "game/clock/TimerFeature.h"
#include "game/clock/TimerLogic.h"
#include "game/clock/TimerViewLogic.h"

namespace game::clock {

void ClockInstaller::Install(engine::Scene& scene, const ClockInstall& in) {
    using engine::UiLayout;
    TimerViewRefs view;
    // Both refs are resolved before any object is created, so a missing one throws before part of
    // the clock exists.
    view.view = &UiLayout::Require<engine::View>(scene, "Canvas/Board/Timer", in.uiFile);
    view.timerText = &UiLayout::Require<engine::Label>(scene, "Canvas/Board/Timer/TimerText", in.uiFile);

    scene.CreateObject("TimerFeature")
        .AddComponent<TimerFeature>(in.timer, view, in.record.fields, in.record.prepareDataForSaving,
                                    in.record.requestSave);

    // The three logics share one object, and the order they are added in sets the order of their
    // handlers.
    auto& logics = scene.CreateObject("ClockLogics");
    logics.AddComponent<TimerLogic>(in.level);
    logics.AddComponent<TimerViewLogic>(in.level);
    logics.AddComponent<TimeIsUpPlaceholderLogic>(in.level);
}

}  // namespace game::clock
