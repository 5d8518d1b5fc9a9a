#include "game/wallet/LivesLogic.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>
#include <limits>

namespace game::wallet {
namespace {

constexpr int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;

// The floor is zero, so paying with no life in hand leaves the count at 0. Callers widen to 64
// bits first, so the sum cannot overflow before the clamp.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void LivesLogic::Awake() {
    _lives = scene().Find<LivesFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void LivesLogic::OnEnable() {
    _subscriptions.push_back(_lives->OnPayLife.Subscribe([this] { PayLife(); }));
    _subscriptions.push_back(_lives->OnChangeAmount.Subscribe([this](int delta) { ChangeAmount(delta); }));
    _subscriptions.push_back(
        _lives->OnChangeVisibleAmount.Subscribe([this](int delta) { ChangeVisibleAmount(delta); }));
    _subscriptions.push_back(_lives->OnSetUnlimited.Subscribe([this] { SetUnlimited(); }));
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { StartTimer(); }));
    _subscriptions.push_back(_levels->OnIsOutOfLives.SetHandler([this] { return !_lives->CanPlay(); }));
    // Every failed level costs a life, and so does a lost level found in the record at start-up.
    _subscriptions.push_back(_levels->OnSavedLevelLost.Subscribe([this] { _lives->OnPayLife.Raise(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        if (_levels->state == levels::EnumLevelState::LevelFailed) {
            _lives->OnPayLife.Raise();
        }
    }));
}

void LivesLogic::OnDisable() {
    _subscriptions.clear();
}

int64_t LivesLogic::NowTicks() const {
    // A clock set back neither pays nor takes lives: the time waited so far stays waited.
    return scene().clock().TrustedLocalNow().ticks;
}

void LivesLogic::StartTimer() {
    if (_levels->sessionsCount == 1) {
        // Full lives, never more: lives already in the record (authored ones) count towards the cap.
        const int grant = std::max(0, _lives->settings.maxLives - _lives->livesCount);
        _lives->OnChangeAmount.Raise(grant);
        _lives->OnChangeVisibleAmount.Raise(grant);
    } else {
        _lives->livesVisible = _lives->livesCount;
    }
    if (!_clockStarted) {
        _clockStarted = true;
        _nextTickAt = scene().time().RealTime() + 1.0;
        Tick();
    }
}

void LivesLogic::Update() {
    if (!_clockStarted) {
        return;
    }
    const double now = scene().time().RealTime();
    if (now < _nextTickAt) {
        return;
    }
    // Counted from the first tick, not from the frame that ran the last one: a wait restarted on
    // each tick would end a frame late every second. A frame longer than a second (the app was away)
    // ticks once and counts on from now.
    _nextTickAt += 1.0;
    if (_nextTickAt <= now) {
        _nextTickAt = now + 1.0;
    }
    Tick();
}

void LivesLogic::Tick() {
    const int64_t now = NowTicks();
    if (now < _lives->lastUseTicks) {
        MendClockSetBack(now);
    }
    TryAddLivesFromTimer((now - _lives->lastUseTicks) / kTicksPerSecond);
    UpdateSecondsLeft(now);
    _lives->OnTimeForNextLifeUpdated.Raise();
}

void LivesLogic::MendClockSetBack(int64_t now) {
    // The trusted clock never falls behind a time it counted on; only a last use more than a year
    // ahead of it (a record from elsewhere) gets here.
    engine::Log::Warning("Lives: the last life use lies {} s after now; counting from now",
                         (_lives->lastUseTicks - now) / kTicksPerSecond);
    _lives->lastUseTicks = now;
    _lives->RequestSave();
}

void LivesLogic::TryAddLivesFromTimer(int64_t secondsPassed) {
    const int maxLives = _lives->settings.maxLives;
    if (_lives->livesCount >= maxLives) {
        return;
    }
    const int64_t interval = _lives->settings.secondsForNextLife;
    const int64_t intervals = secondsPassed / interval;
    if (intervals <= 0) {
        return;
    }
    // With a cap of 5, an interval of 1800 s and 2 lives, 4000 s hold two intervals and three
    // lives are missing, so n is 2, lastUseTicks moves 3600 s and 400 s count towards the next
    // life.
    const int64_t n = std::min<int64_t>(intervals, int64_t{maxLives} - _lives->livesCount);
    // n intervals fit into the ticks passed, so the sum stays within them.
    _lives->lastUseTicks += n * interval * kTicksPerSecond;
    _lives->RequestSave();
    _lives->OnChangeAmount.Raise(static_cast<int>(n));
    _lives->OnChangeVisibleAmount.Raise(static_cast<int>(n));
}

void LivesLogic::UpdateSecondsLeft(int64_t now) {
    const int64_t interval = _lives->settings.secondsForNextLife;
    const int64_t secondsPassed = (now - _lives->lastUseTicks) / kTicksPerSecond;
    // At the cap lastUseTicks stands still, so the seconds passed outgrow the interval and the
    // clamp gives 0.
    _lives->secondsLeft = static_cast<int>(std::clamp<int64_t>(interval - secondsPassed, 0, interval));
}

void LivesLogic::PayLife() {
    if (_lives->unlimited) {
        return;
    }
    if (_lives->livesCount >= _lives->settings.maxLives) {
        // Leaving the cap: regeneration counts from now. Below it the clock runs on.
        const int64_t now = NowTicks();
        // At the cap this may be hours old; left so, the next Tick would give the paid life
        // straight back.
        _lives->lastUseTicks = now;
        // Needed before the raises below, whose redraw shows secondsLeft ahead of the next Tick.
        UpdateSecondsLeft(now);
        _lives->RequestSave();
    }
    _lives->OnChangeAmount.Raise(-1);
    _lives->OnChangeVisibleAmount.Raise(-1);
}

void LivesLogic::ChangeAmount(int delta) {
    const int old = _lives->livesCount;
    const int updated = Saturated(int64_t{old} + delta);
    if (updated == old || _lives->unlimited) {
        return;
    }
    _lives->livesCount = updated;
    _lives->RequestSave();
    // The change after clamping: 2 lives with a delta of -5 report -2.
    _lives->OnAmountChanged.Raise(updated - old);
}

void LivesLogic::ChangeVisibleAmount(int delta) {
    const int old = _lives->livesVisible;
    const int updated = Saturated(int64_t{old} + delta);
    if (updated == old) {
        return;
    }
    _lives->livesVisible = updated;
    _lives->OnVisibleAmountChanged.Raise(updated - old);
}

void LivesLogic::SetUnlimited() {
    _lives->unlimited = true;
    _lives->RequestSave();
    // A zero delta: the shown count is unchanged, but the counter must switch to its unlimited
    // label.
    _lives->OnVisibleAmountChanged.Raise(0);
}

}  // namespace game::wallet
