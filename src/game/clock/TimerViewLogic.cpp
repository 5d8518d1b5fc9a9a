/*
 * Keeps the timer label in step with the level and the countdown. Level state changes go to the
 * hub as show or hide requests, and the hub's events come back here to move the view and rewrite
 * the text. Going through the hub lets its active flag drop repeated requests.
 */
#include "game/clock/TimerViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/TimerFeature.h"

#include <fmt/format.h>

namespace game::clock {

std::string TimerViewLogic::Text(int secondsLeft) {
    // Two digits are a minimum width, not a limit: 59 gives "00:59" and 3600 gives "60:00".
    return fmt::format("{:02}:{:02}", secondsLeft / 60, secondsLeft % 60);
}

void TimerViewLogic::Awake() {
    _timer = scene().Find<TimerFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void TimerViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    // Routed through RefreshTimer, so countdown updates while the label is hidden redraw nothing;
    // showing it raises a refresh that catches up.
    _subscriptions.push_back(_timer->OnUpdated.Subscribe([this] { _timer->RefreshTimer(); }));
    _subscriptions.push_back(_timer->OnShowTimer.Subscribe([this] {
        if (auto* view = _timer->timerViewRefs.view) {
            view->Show();
        }
    }));
    _subscriptions.push_back(_timer->OnHideTimer.Subscribe([this] {
        if (auto* view = _timer->timerViewRefs.view) {
            view->Hide();
        }
    }));
    _subscriptions.push_back(_timer->OnRefreshTimer.Subscribe([this] { Redraw(); }));
}

void TimerViewLogic::OnDisable() {
    _subscriptions.clear();
}

void TimerViewLogic::OnLevelStateSet() {
    using levels::EnumLevelState;
    const bool shown = _levels->state != EnumLevelState::Lobby &&
                       _levels->state != EnumLevelState::LevelComplete &&
                       !_levels->OnIsTutorialActive.Ask() && !_levels->currentLevelVsOpponent;
    if (shown) {
        _timer->ShowTimer();
    } else {
        _timer->HideTimer();
    }
}

void TimerViewLogic::Redraw() {
    if (auto* text = _timer->timerViewRefs.timerText) {
        text->text = Text(_timer->timerSecondsLeft);
    }
}

}  // namespace game::clock
