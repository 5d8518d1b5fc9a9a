/*
 * Plays one tween on a clock in seconds that starts at 0 and includes the delay. Advance and a
 * completing Kill both go through MoveTo, which clamps the clock, begins the tween once the delay
 * has passed, renders the value and then reports passes and completion. Callbacks run in the
 * middle of this and may kill the tween, so IsActive is checked again before going on. Activate
 * prepares the object for use, and Recycle returns it to Idle.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenTime.h"

#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
using detail::kTweenArrived;
using detail::TweenSeconds;

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // Eased prefers a custom curve to the named ease, so the old curve must go or the new ease
    // would have no effect.
    _curve = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = TweenSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, and 0 becomes 1, so a finite tween has at least one
    // pass.
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    _realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::SetFrom(bool from) {
    _from = from;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    _onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    _onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (!complete) {
        _state = State::Over;
        return;
    }
    if (IsEndless()) {
        // An endless tween has no end to jump to, so it is cut to finish its current pass. With no
        // delay, 2-second passes and the clock at 5, two passes are done, _loops becomes 3 and the
        // end is at 6.
        _loops = LoopsDoneAt(_clock) + 1;
    }
    MoveTo(FullSeconds(), true);
    if (!IsActive()) {
        return;
    }
    // Still active means that the tween has a parent, which Report doesn't finish, or that MoveTo
    // returned early because the end was already on show.
    _state = State::Over;
    // The kill came from this tween's own last update, which has not reported yet.
    if (!_completeReported) {
        _completeReported = true;
        if (_onComplete) {
            _onComplete();
        }
    }
}

void Tween::Pause() {
    _paused = true;
}
void Tween::Play() {
    _paused = false;
}

// A tween inside another is active only while every parent above it is, so killing the outer one
// stops the inner ones without touching their state.
bool Tween::IsActive() const {
    if (_state != State::Playing) {
        return false;
    }
    return _parent == nullptr || _parent->IsActive();
}

bool Tween::IsPlaying() const {
    if (!IsActive() || _paused) {
        return false;
    }
    return _parent == nullptr || _parent->IsPlaying();
}

float Tween::Duration() const {
    return static_cast<float>(_duration);
}
float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, _clock - _delay));
}
int Tween::CompletedLoops() const {
    return LoopsDoneAt(_clock);
}

TweenHandle Tween::Handle() {
    return TweenHandle(this, _generation);
}

void Tween::SetDuration(float seconds) {
    _duration = TweenSeconds(seconds);
}

float Tween::Eased(float linear) const {
    // Written as a negation so that NaN also gives 0. Both ends are fixed here, so a custom curve
    // can't make a tween miss its exact start or end.
    if (!(linear > 0.0f)) {
        return 0.0f;
    }
    if (linear >= 1.0f) {
        return 1.0f;
    }
    return _curve ? _curve(linear) : Evaluate(_ease, linear);
}

void Tween::Apply(int, float) {}

void Tween::Render(double, double toClock, bool) {
    int loop = LoopAt(toClock);
    // Stays at 1 for a zero duration, which can't be divided by, and at the very end.
    double t = 1.0;
    bool atEnd = !IsEndless() && toClock >= FullSeconds();
    if (_duration > 0.0 && !atEnd) {
        t = std::clamp((toClock - PassStart(loop)) / _duration, 0.0, 1.0);
    }
    if (IsBackwardPass(loop)) {
        t = 1.0 - t;
    }
    // Only Incremental passes the loop number on, which lets each pass build on the one before;
    // the other types repeat the same range.
    Apply(_loopType == LoopType::Incremental ? loop : 0, static_cast<float>(t));
}

int Tween::KillInside(const void*, bool) {
    return 0;
}
bool Tween::AnimatesInside(const void*) const {
    return false;
}

double Tween::FullSeconds() const {
    // Tested before endlessness, so a zero-length endless tween gets a finite end. Otherwise the
    // delay counts once, not per pass: delay 1, duration 2 and 3 loops give 7.
    if (_duration <= 0.0) {
        return _delay;
    }
    if (IsEndless()) {
        return std::numeric_limits<double>::infinity();
    }
    return _delay + _duration * _loops;
}

int Tween::LoopAt(double clock) const {
    // Half of the int range keeps the cast below valid and leaves room to add 1 to a loop number.
    int last = IsEndless() ? std::numeric_limits<int>::max() / 2 : _loops - 1;
    if (_duration <= 0.0) {
        return IsEndless() ? 0 : last;
    }
    double played = clock - _delay;
    if (played <= 0.0) {
        return 0;
    }
    return static_cast<int>(std::min(std::floor(played / _duration), static_cast<double>(last)));
}

// Resets the settings and the playback but not the callbacks, which Recycle clears.
void Tween::Activate(TweenEngine* engine) {
    _engine = engine;
    _parent = nullptr;
    _state = State::Playing;
    _ease = Ease::OutQuad;
    _curve = nullptr;
    _delay = 0.0;
    _duration = 0.0;
    _loops = 1;
    _loopType = LoopType::Restart;
    _realTime = false;
    _relative = false;
    _from = false;
    _paused = false;
    _target = nullptr;
    ResetPlayback();
}

void Tween::Recycle() {
    Release();
    _curve = nullptr;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onStepComplete = nullptr;
    _onComplete = nullptr;
    _parent = nullptr;
    _target = nullptr;
    _state = State::Idle;
    // Handles made earlier carry the old number, so they can be told from handles to the object's
    // next use.
    ++_generation;
}

void Tween::Advance(double seconds) {
    MoveTo(_clock + seconds, true);
}

void Tween::MoveTo(double clock, bool callbacks) {
    double full = FullSeconds();
    clock = std::clamp(clock, 0.0, full);
    // Summed frame times can stop a hair short of the end through rounding, so a clock this close
    // counts as arrived.
    if (full - clock < kTweenArrived) {
        clock = full;
    }
    double from = _clock;
    // An unchanged clock needs no work, except before the first showing: a tween without delay
    // must still begin at clock 0.
    if (clock == from && _shown) {
        return;
    }
    _clock = clock;
    if (!_started) {
        // The start value isn't captured during the delay, so changes made to it meanwhile are
        // picked up when the tween begins.
        if (clock + kTweenArrived < _delay) {
            return;
        }
        Begin(callbacks);
        if (!IsActive()) {
            return;
        }
    }
    _shown = true;
    Render(from, clock, callbacks);
    if (!IsActive()) {
        return;
    }
    Report(callbacks);
}

void Tween::Begin(bool callbacks) {
    // Set before the callback, so a MoveTo called from inside OnStart doesn't begin the tween
    // twice.
    _started = true;
    CaptureStart();
    if (callbacks && _onStart) {
        _onStart();
    }
}

void Tween::Report(bool callbacks) {
    if (callbacks && _onUpdate) {
        _onUpdate();
        if (!IsActive()) {
            return;
        }
    }
    int done = LoopsDoneAt(_clock);
    // One long frame can cross several passes, and each gets its own call: going from 2 done to 5
    // makes three.
    while (_loopsReported < done) {
        ++_loopsReported;
        if (callbacks && _onStepComplete) {
            _onStepComplete();
            if (!IsActive()) {
                return;
            }
        }
    }
    // Also lowers the count after a move backwards, so passes played again are reported again.
    _loopsReported = done;
    // A zero-length tween is over at once, even when told to loop forever.
    bool atEnd = (!IsEndless() || _duration <= 0.0) && _clock >= FullSeconds();
    if (!atEnd) {
        _completeReported = false;
    } else if (!_completeReported) {
        _completeReported = true;
        // A nested tween stays Playing at its end, because its parent may move it back and play it
        // again.
        if (_parent == nullptr) {
            Finish();
        } else if (callbacks && _onComplete) {
            _onComplete();
        }
    }
}

void Tween::Finish() {
    // Over before OnComplete runs, so the callback already sees the target free.
    _state = State::Over;
    if (_onComplete) {
        _onComplete();
    }
}

void Tween::ResetPlayback() {
    _clock = 0.0;
    _started = false;
    _shown = false;
    _completeReported = false;
    _loopsReported = 0;
}

int Tween::LoopsDoneAt(double clock) const {
    double played = clock - _delay;
    if (played < 0.0) {
        return 0;
    }
    if (_duration <= 0.0) {
        return IsEndless() ? 1 : _loops;
    }
    // Compared directly because the division below could round to just under the last whole pass.
    if (!IsEndless() && clock >= FullSeconds()) {
        return _loops;
    }
    double passes = std::floor(played / _duration);
    int cap = IsEndless() ? std::numeric_limits<int>::max() / 2 : _loops;
    return static_cast<int>(std::min(passes, static_cast<double>(cap)));
}

// A match on the tween itself counts as 1 and takes its contents along; only without one is the
// search continued inside.
int Tween::KillMatching(const void* target, bool complete) {
    if (!IsActive()) {
        return 0;
    }
    if (_target == target) {
        Kill(complete);
        return 1;
    }
    return KillInside(target, complete);
}

bool Tween::Animates(const void* target) const {
    return IsActive() && (_target == target || AnimatesInside(target));
}

}  // namespace engine
