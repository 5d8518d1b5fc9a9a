/*
 * Plays child tweens and callbacks along one timeline, forwards or backwards and over several
 * passes. The building methods place entries and extend _duration until CaptureStart locks the
 * sequence and collects the marks, the times at which a walk must stop. Render compares the wanted
 * clock with _settled and walks there pass by pass; RunPass turns clock times into timeline times,
 * and Settle brings the entries to one such time. _settled, _loop, _forward and _fresh record
 * where the walk stands. A callback may end the sequence at any stop, so the walk checks IsActive
 * before going on.
 */
#include "engine/tween/TweenSequence.h"
#include "engine/tween/detail/TweenTime.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
using detail::kTweenArrived;
using detail::TweenSeconds;

// --- Building

TweenSequence& TweenSequence::Append(Tween& tween) {
    if (Adopt(tween, "Append")) {
        Place(_duration, tween);
    }
    return *this;
}

TweenSequence& TweenSequence::Prepend(Tween& tween) {
    if (Adopt(tween, "Prepend")) {
        // Shifting before the insert keeps the new entry itself at 0. With entries at 0 and 1.5
        // and a length of 2, prepending a 0.5 second tween moves them to 0.5 and 2 and makes the
        // length 2.5.
        Shift(tween.FullSeconds());
        _entries.insert(_entries.begin(), Entry{0.0, &tween, {}, false});
        // A following Join then starts together with the prepended tween.
        _lastPlaced = 0.0;
    }
    return *this;
}

TweenSequence& TweenSequence::Join(Tween& tween) {
    if (Adopt(tween, "Join")) {
        // Intervals and callbacks do not become the last placed entry, so Join after
        // AppendInterval still lines up with the tween before the interval.
        Place(_lastPlaced, tween);
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, Tween& tween) {
    if (Adopt(tween, "Insert")) {
        Place(TweenSeconds(at), tween);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (CanAdd("AppendInterval")) {
        Lengthen(_duration + TweenSeconds(seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (CanAdd("PrependInterval")) {
        Shift(TweenSeconds(seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
    if (CanAdd("AppendCallback")) {
        // Takes no time: a tween appended next gets the same start but a later index, so the
        // callback fires before that tween moves on a forward walk.
        _entries.push_back(Entry{_duration, nullptr, std::move(callback), false});
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, Callback callback) {
    if (CanAdd("InsertCallback")) {
        double time = TweenSeconds(at);
        _entries.push_back(Entry{time, nullptr, std::move(callback), false});
        Lengthen(time);
    }
    return *this;
}

bool TweenSequence::CanAdd(const char* operation) const {
    if (_locked || !IsActive()) {
        Log::Error(
            "TweenSequence::{}: the sequence has already started or is over; build it before its first "
            "update",
            operation);
        return false;
    }
    return true;
}

bool TweenSequence::Adopt(Tween& tween, const char* operation) {
    if (!CanAdd(operation)) {
        return false;
    }
    bool ancestor = false;
    // Adding the sequence to itself or to one of its own descendants would close a loop of
    // parents.
    for (const Tween* up = this; up != nullptr; up = up->_parent) {
        ancestor = ancestor || up == &tween;
    }
    if (ancestor || tween._engine != _engine || tween._parent != nullptr || !tween.IsActive() ||
        tween._started || tween._clock > 0.0) {
        Log::Error(
            "TweenSequence::{}: only a new tween of the same engine that is in no sequence can be added",
            operation);
        return false;
    }
    if (tween.IsEndless()) {
        Log::Warning("TweenSequence::{}: an endless tween inside a sequence plays its loop once", operation);
        // A single pass gives the tween an end, from which the length and the marks are computed.
        tween._loops = 1;
    }
    // From here on the engine's Update skips the tween and its Sweep unlists it without recycling;
    // this sequence drives it and gives it back in Release.
    tween._parent = this;
    return true;
}

void TweenSequence::Place(double at, Tween& tween) {
    _entries.push_back(Entry{at, &tween, {}, false});
    _lastPlaced = at;
    Lengthen(at + tween.FullSeconds());
}

void TweenSequence::Lengthen(double end) {
    // Inserting a 2 second tween at 1 leaves a length of 5 unchanged; inserting it at 4 makes it
    // 6.
    _duration = std::max(_duration, end);
}

void TweenSequence::Shift(double seconds) {
    for (Entry& entry : _entries) {
        entry.at += seconds;
    }
    _lastPlaced += seconds;
    _duration += seconds;
}

// --- Lifetime

void TweenSequence::CaptureStart() {
    // Runs again after ResetPlayback, but the marks are built only the first time, since nothing
    // can be added once _locked is set.
    if (!_locked) {
        _locked = true;
        _marks.clear();
        _marks.push_back(0.0);
        _marks.push_back(_duration);
        for (const Entry& entry : _entries) {
            _marks.push_back(entry.at);
            if (entry.tween != nullptr) {
                _marks.push_back(entry.at + entry.tween->_delay);
                _marks.push_back(entry.at + entry.tween->FullSeconds());
            }
        }
        // RunForward and RunBackward search the marks by bisection, which needs them sorted;
        // dropping duplicates avoids settling the same time twice.
        std::sort(_marks.begin(), _marks.end());
        _marks.erase(std::unique(_marks.begin(), _marks.end()), _marks.end());
    }
    _settled = DelaySeconds();
    _loop = 0;
    _fresh = true;
    _forward = true;
}

void TweenSequence::Release() {
    for (Entry& entry : _entries) {
        if (entry.tween != nullptr) {
            _engine->Recycle(*entry.tween);
        }
    }
    _entries.clear();
    _marks.clear();
    _lastPlaced = 0.0;
    _locked = false;
}

void TweenSequence::ResetPlayback() {
    Tween::ResetPlayback();
    for (Entry& entry : _entries) {
        entry.fired = false;
        // Children that were killed stay out of the later passes.
        if (entry.tween != nullptr && entry.tween->_state == State::Playing) {
            entry.tween->ResetPlayback();
        }
    }
    _settled = 0.0;
    _loop = 0;
    _fresh = true;
    _forward = true;
}

int TweenSequence::KillInside(const void* target, bool complete) {
    int killed = 0;
    // A callback caused by one of these kills may end the sequence itself, which stops the loop.
    for (size_t i = 0; i < _entries.size() && IsActive(); ++i) {
        if (Tween* tween = _entries[i].tween) {
            killed += tween->KillMatching(target, complete);
        }
    }
    return killed;
}

bool TweenSequence::AnimatesInside(const void* target) const {
    return std::any_of(_entries.begin(), _entries.end(), [target](const Entry& entry) {
        return entry.tween != nullptr && entry.tween->Animates(target);
    });
}

// --- Playing. A move walks the timeline pass by pass; within a pass it stops at every mark it
// crosses, so a tween that starts there captures the values the earlier ones left at that time.

void TweenSequence::Render(double, double toClock, bool callbacks) {
    // The first parameter goes unused because _settled already says how far the entries were
    // brought. Equality counts as forward, so a first move to exactly the end of the delay still
    // settles time 0.
    if (toClock >= _settled) {
        PlayForward(toClock, callbacks);
    } else {
        PlayBackward(toClock, callbacks);
    }
}

void TweenSequence::PlayForward(double toClock, bool callbacks) {
    int last = LoopAt(toClock);
    while (IsActive()) {
        bool lastPass = _loop >= last;
        // With no delay, a pass of 2 seconds and a move from 1.5 to 4.5, the stretches are 1.5 to
        // 2, 2 to 4 and 4 to 4.5, with NextPass between them.
        RunPass(_settled, lastPass ? toClock : PassStart(_loop + 1), callbacks);
        if (!IsActive() || lastPass) {
            return;
        }
        NextPass();
    }
}

// Only a parent sequence plays this one backwards (its own yoyo, or its rewind before a new pass).
void TweenSequence::PlayBackward(double toClock, bool callbacks) {
    int first = LoopAt(toClock);
    while (IsActive()) {
        bool firstPass = _loop <= first;
        RunPass(_settled, firstPass ? toClock : PassStart(_loop), callbacks);
        if (!IsActive() || firstPass) {
            break;
        }
        PreviousPass();
    }
    if (IsActive() && toClock <= DelaySeconds()) {
        // Back at the very start: the next pass settles time 0 again, even when the next move is
        // to clock 0 itself.
        StartOver();
        _loop = 0;
        _settled = DelaySeconds();
        _shown = false;
    }
}

void TweenSequence::NextPass() {
    switch (Loops()) {
        case LoopType::Restart:
            // Rewinds silently, so the children's start values are back before the new pass
            // begins.
            MoveChildren(false);
            StartOver();
            break;
        case LoopType::Incremental:
            for (Entry& entry : _entries) {
                if (entry.tween != nullptr && entry.tween->_state == State::Playing) {
                    // No rewind here: each child captures its start anew from where the last pass
                    // left the value, so a relative change of 10 goes from 0 to 10 and then from
                    // 10 to 20.
                    entry.tween->ResetPlayback();
                }
            }
            StartOver();
            break;
        case LoopType::Yoyo:
            break;  // the walk just turns round; RunPass notices
    }
    ++_loop;
    _settled = PassStart(_loop);
}

void TweenSequence::PreviousPass() {
    if (Loops() != LoopType::Yoyo) {
        // Walking back over a restart: the previous pass ended with every tween at its end.
        MoveChildren(true);
        TurnAround(_duration, false);
    }
    --_loop;
    // The walk enters the earlier pass at its end, the same moment at which the later one began.
    _settled = PassStart(_loop) + _duration;
}

void TweenSequence::StartOver() {
    for (Entry& entry : _entries) {
        entry.fired = false;
    }
    // RunForward looks only for marks beyond its starting time, so without this flag entries at
    // time 0 would be missed in the new pass.
    _fresh = true;
    _forward = true;
}

// Puts every tween that has started at its start (in reverse order, so the earliest one's start value
// wins) or at its end (in order), without callbacks.
void TweenSequence::MoveChildren(bool toEnd) {
    size_t count = _entries.size();
    for (size_t k = 0; k < count && IsActive(); ++k) {
        Tween* tween = _entries[toEnd ? k : count - 1 - k].tween;
        // When rewinding, a child that has not started is skipped, as it has captured no start
        // value to return to.
        if (tween != nullptr && tween->_state == State::Playing && (toEnd || tween->_started)) {
            tween->MoveTo(toEnd ? tween->FullSeconds() : 0.0, false);
        }
    }
}

void TweenSequence::RunPass(double fromClock, double toClock, bool callbacks) {
    double from = TimelineAt(_loop, fromClock);
    double to = TimelineAt(_loop, toClock);
    // The clock and the timeline run opposite ways in a backward yoyo pass. With no delay and a
    // length of 2, moving the clock from 2 to 2.5 in pass 1 moves the timeline from 2 to 1.5, so
    // forward is false.
    bool forward = (toClock >= fromClock) != IsBackwardPass(_loop);
    if (forward != _forward) {
        TurnAround(from, forward);
    }
    if (forward) {
        RunForward(from, to, callbacks);
    } else {
        RunBackward(from, to, callbacks);
    }
}

void TweenSequence::RunForward(double from, double to, bool callbacks) {
    if (_fresh) {
        _fresh = false;
        if (!Settle(from, true, callbacks)) {
            return;
        }
    }
    // The time at `from` is already settled and `to` is settled after the loop, so both are left
    // out. With marks 0, 1 and 2, going from 0.5 to 1.7 settles 1 and then 1.7.
    for (auto mark = std::upper_bound(_marks.begin(), _marks.end(), from); mark != _marks.end() && *mark < to;
         ++mark) {
        if (!Settle(*mark, true, callbacks)) {
            return;
        }
    }
    if (to > from) {
        Settle(to, true, callbacks);
    }
}

void TweenSequence::RunBackward(double from, double to, bool callbacks) {
    // The first step back from this position lands on the last mark strictly below `from`. With
    // marks 0, 1 and 2, going from 1.7 to 0.5 settles 1 and then 0.5.
    auto mark = std::lower_bound(_marks.begin(), _marks.end(), from);
    while (mark != _marks.begin()) {
        --mark;
        if (*mark <= to) {
            break;
        }
        if (!Settle(*mark, false, callbacks)) {
            return;
        }
    }
    if (to < from) {
        Settle(to, false, callbacks);
    }
}

// Brings every entry to timeline time `at`, in the order they were added (reversed when walking
// back). Returns false when a callback stopped the sequence.
bool TweenSequence::Settle(double at, bool forward, bool callbacks) {
    // Stored before the entries move, so the position is right even if a callback stops the walk
    // halfway.
    _settled = ClockAt(_loop, at);
    size_t count = _entries.size();
    for (size_t k = 0; k < count; ++k) {
        SettleEntry(forward ? k : count - 1 - k, at, forward, callbacks);
        if (!IsActive()) {
            return false;
        }
    }
    return true;
}

void TweenSequence::SettleEntry(size_t index, double at, bool forward, bool callbacks) {
    Entry& entry = _entries[index];
    if (Tween* tween = entry.tween) {
        double local = at - entry.at;
        // Going forward, a negative local time means the child's turn has not come. Going back, a
        // child that never started has nothing to undo.
        if (tween->_state != State::Playing || (forward && local < 0.0) || (!forward && !tween->_started)) {
            return;
        }
        // The clamp takes a child back to its start once the walk passes before it: for an entry
        // at 2 settled at 1.5, local is -0.5 and the child moves to 0.
        tween->MoveTo(std::max(local, 0.0), callbacks);
        return;
    }
    bool reached = forward ? entry.at <= at : entry.at >= at;
    if (reached && !entry.fired) {
        // Set even when callbacks are off, so a callback passed silently does not fire at a later
        // stop in the same direction.
        entry.fired = true;
        if (callbacks && entry.callback) {
            entry.callback();
        }
    }
}

// From here on the walk goes the other way: what lies behind `at` counts as already passed.
void TweenSequence::TurnAround(double at, bool forward) {
    for (Entry& entry : _entries) {
        // Turning back at 1 marks entries at 1 or later as passed and re-arms those before it. A
        // callback at 0.5 fires again on the way back, while one exactly at the turning point does
        // not fire twice.
        entry.fired = forward ? entry.at <= at : entry.at >= at;
    }
    _forward = forward;
    _fresh = false;
}

double TweenSequence::TimelineAt(int loop, double clock) const {
    double into = std::clamp(clock - PassStart(loop), 0.0, _duration);
    // Rounding can leave the clock a hair short of the pass end; snapping makes entries placed
    // right at the end count as reached, and makes a backward pass arrive at exactly 0.
    if (_duration - into < kTweenArrived) {
        into = _duration;
    }
    return IsBackwardPass(loop) ? _duration - into : into;
}

double TweenSequence::ClockAt(int loop, double at) const {
    // Inverse of TimelineAt within a pass: with no delay and a length of 2, timeline 1.5 in
    // backward pass 1 is clock 2.5.
    return PassStart(loop) + (IsBackwardPass(loop) ? _duration - at : at);
}

}  // namespace engine
