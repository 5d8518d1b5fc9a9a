#include "game/clock/TimerLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/PauseFeature.h"
#include "game/clock/TimerFeature.h"

#include <cmath>

namespace game::clock {
namespace {

using levels::EnumLevelState;

// Frame lengths are floats summed in double: a due time is reached when game time is this close.
constexpr double kDueSlack = 1e-6;

}  // namespace

int TimerLogic::SecondsAtStart(float secondsPerItemPair, int itemCount) {
    const float seconds = secondsPerItemPair * static_cast<float>(itemCount) * 0.5f;
    // The default rounding mode takes a half to the even neighbour.
    return static_cast<int>(std::nearbyint(seconds));
}

void TimerLogic::Awake() {
    _timer = scene().Find<TimerFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    _pause = scene().Find<PauseFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void TimerLogic::OnEnable() {
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { TryStartTimer(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    if (_pause) {
        _subscriptions.push_back(_pause->OnShown.Subscribe([this] { _timer->_paused = true; }));
        _subscriptions.push_back(_pause->OnHidden.Subscribe([this] { _timer->_paused = false; }));
    }
    _subscriptions.push_back(_levels->OnIsWaitingForContinue.SetHandler(
        [this] { return _timer->waitingForContinue || _timer->isTimeIsUpViewActive; }));
    // The level left on the time-is-up offer was dropped at start-up: nothing waits for its answer.
    _subscriptions.push_back(
        _levels->OnSavedLevelLost.Subscribe([this] { _timer->waitingForContinue = false; }));
}

void TimerLogic::OnDisable() {
    _subscriptions.clear();
    StopCountdown();
}

void TimerLogic::Update() {
    FollowAdHold();
    FollowGetMoreHintsHold();
    if (_phase != Phase::Stopped) {
        AdvanceCountdown();
    }
}

void TimerLogic::TryStartTimer() {
    if (_levels->state != EnumLevelState::Running) {
        return;
    }
    if (_levels->currentLevelVsOpponent) {
        // No clock in a tourney; the classic level's seconds wait for its return.
        StopCountdown();
        return;
    }
    if (!_levels->isLevelContinued) {
        ResetTimer();
    }
    if (_levels->OnIsTutorialActive.Ask()) {
        return;
    }
    const int itemCount = static_cast<int>(_items->items.size());
    _timer->timerSecondsAtStart = SecondsAtStart(_timer->settings.secondsPerItemPair, itemCount);
    // A resumed level goes on with its seconds; one waiting for a continuation stays at 0.
    if (_timer->timerSecondsLeft <= 0 && !_timer->waitingForContinue) {
        _timer->timerSecondsLeft = _timer->timerSecondsAtStart;
    }
    StartCountdown();
}

void TimerLogic::OnLevelStateSet() {
    const EnumLevelState state = _levels->state;
    if ((state == EnumLevelState::LevelComplete || state == EnumLevelState::LevelFailed) &&
        !_levels->currentLevelVsOpponent) {
        ResetTimer();
    }
    if (state == EnumLevelState::Lobby) {
        // Resumed from the lobby, the level goes on with the time it had.
        StopCountdown();
    }
}

void TimerLogic::ResetTimer() {
    _timer->timerSecondsLeft = 0;
    StopCountdown();
}

void TimerLogic::StartCountdown() {
    // One countdown at a time: a new start replaces a running one.
    _phase = Phase::Delay;
    _startedAt = GameTime();
    _timer->OnUpdated.Raise();
}

void TimerLogic::AdvanceCountdown() {
    const double elapsed = GameTime() - _startedAt;
    if (_phase == Phase::Delay) {
        const double delay = _timer->settings.delayBeforeStartTimer;
        if (elapsed + kDueSlack < delay) {
            return;
        }
        _phase = Phase::Ticking;
        _nextTickAt = delay + 1.0;
        _timer->OnStarted.Raise();
        if (FinishIfTimeIsUp()) {
            return;
        }
    }
    // A long frame may hold more than one due tick; each lands on its own whole second. A handler
    // may stop or restart the countdown.
    while (_phase == Phase::Ticking && elapsed + kDueSlack >= _nextTickAt) {
        _nextTickAt += 1.0;
        Tick();
        if (_phase != Phase::Ticking || FinishIfTimeIsUp()) {
            return;
        }
    }
}

void TimerLogic::Tick() {
    // A cleared board has won the level: the second before it completes must not time it out.
    if (_timer->_paused || _levels->levelCompletionPending) {
        return;
    }
    _timer->timerSecondsLeft -= 1;
    _timer->OnUpdated.Raise();
}

bool TimerLogic::FinishIfTimeIsUp() {
    if (_timer->timerSecondsLeft > 0) {
        return false;
    }
    StopCountdown();
    _timer->OnFinished.Raise();
    return true;
}

void TimerLogic::FollowAdHold() {
    // A change of the ads hub's hold is a write of _paused, like every other pause source: an ad
    // shown holds the countdown, its end (or its failed display) frees it.
    const bool adHold = _ads && _ads->_paused;
    if (adHold != _adHoldSeen) {
        _adHoldSeen = adHold;
        _timer->_paused = adHold;
    }
}

void TimerLogic::FollowGetMoreHintsHold() {
    // The offer opening or closing is a write of _paused, as the ad's hold is.
    const bool open = _timer->OnIsGetMoreHintsViewActive.Ask();
    if (open != _getMoreHintsSeen) {
        _getMoreHintsSeen = open;
        _timer->_paused = open;
    }
}

double TimerLogic::GameTime() const {
    return scene().time().GameTime();
}

}  // namespace game::clock
