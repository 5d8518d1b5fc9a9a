#include "game/clock/TimeIsUpPlaceholderLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/clock/TimerFeature.h"

namespace game::clock {

void TimeIsUpPlaceholderLogic::Awake() {
    _timer = scene().Find<TimerFeature>();
}

void TimeIsUpPlaceholderLogic::OnEnable() {
    _subscriptions.push_back(_timer->OnFinished.Subscribe([this] { OnTimerFinished(); }));
}

void TimeIsUpPlaceholderLogic::OnDisable() {
    _subscriptions.clear();
}

void TimeIsUpPlaceholderLogic::OnTimerFinished() {
    if (_level.CurrentLevelVsOpponent()) {
        return;
    }
    engine::Log::Info("Timer: time is up; the level fails");
    // A level that was left waiting for a continuation waits no more: it ends here.
    _timer->waitingForContinue = false;
    _timer->HideTimeIsUpView();
    _level.FailLevel();
}

}  // namespace game::clock
