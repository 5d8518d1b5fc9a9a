/*
 * Drives the top-level tweens from one list and hands ended ones back to the pool. Adopt activates
 * a newly acquired tween and appends it, Update advances the entries that are playing, and Sweep
 * then compacts the list and recycles what is over. Callbacks can create or kill tweens in the
 * middle of a loop, so loops go by index up to a size taken beforehand, and _walking keeps Sweep
 * from removing entries under them.
 */
#include "engine/tween/TweenEngine.h"
#include "engine/tween/detail/TweenTime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
using detail::kTweenArrived;
using detail::TweenSeconds;

TweenEngine::TweenEngine(int tweenCapacity, int sequenceCapacity)
    : _tweenCapacity(std::max(tweenCapacity, 1)), _sequenceCapacity(std::max(sequenceCapacity, 1)) {
    // Tweens and sequences share this list, so its reserve is the sum of both hints.
    _active.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
    _recycling.reserve(static_cast<size_t>(_tweenCapacity));
    _pool.Reserve(_tweenCapacity + _sequenceCapacity);
}

TweenEngine::~TweenEngine() = default;

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
    if (_updating) {
        Log::Error("TweenEngine::Update: called from inside a tween callback; ignored");
        return;
    }
    double scaled = TweenSeconds(scaledDelta);
    double unscaled = TweenSeconds(unscaledDelta);
    _updating = true;
    // An Update called from a callback that Kill caused is not refused above, because _updating is
    // false then; its Sweep sees the outer loop's _walking and leaves the list alone.
    ++_walking;
    // Tweens created by callbacks land behind `count` and wait for the next update.
    size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = _active[i];
        // Checked at each turn because an earlier tween's callback may have killed or paused this
        // one. A tween added to a sequence stays listed until the next Sweep, and advancing it
        // here as well would move it twice.
        if (tween->_parent == nullptr && tween->_state == Tween::State::Playing && !tween->_paused) {
            tween->Advance(tween->_realTime ? unscaled : scaled);
        }
    }
    // Must drop before Sweep, which returns at once while a walk is counted.
    --_walking;
    _updating = false;
    Sweep();
}

TweenSequence& TweenEngine::Sequence() {
    return Add<TweenSequence>();
}

template <class Action>
int TweenEngine::ForEachRunning(Action action) {
    ++_walking;
    int count = 0;
    size_t end = _active.size();
    for (size_t i = 0; i < end; ++i) {
        Tween* tween = _active[i];
        if (tween->_parent == nullptr && tween->IsActive()) {
            count += action(*tween);
        }
    }
    --_walking;
    return count;
}

int TweenEngine::Kill(const void* target, bool complete) {
    // A tween that was given no target holds null too, so null must not count as a match.
    if (target == nullptr) {
        return 0;
    }
    return ForEachRunning([&](Tween& tween) { return tween.KillMatching(target, complete); });
}

int TweenEngine::KillAll(bool complete) {
    // A sequence counts as one here. If the first of two tweens kills the second in its
    // OnComplete, the second is inactive when its turn comes and the result is 1.
    return ForEachRunning([&](Tween& tween) {
        tween.Kill(complete);
        return 1;
    });
}

int TweenEngine::Pause(const void* target) {
    return ForEachRunning([&](Tween& tween) {
        // Compares only the top-level tween's own target; unlike Kill, it does not look inside
        // sequences.
        bool match = target != nullptr && tween._target == target;
        if (match) {
            tween.Pause();
        }
        return match ? 1 : 0;
    });
}

int TweenEngine::Play(const void* target) {
    return ForEachRunning([&](Tween& tween) {
        bool match = target != nullptr && tween._target == target;
        if (match) {
            tween.Play();
        }
        return match ? 1 : 0;
    });
}

int TweenEngine::ActiveCount() const {
    // Ended tweens and those now in a sequence stay listed until Sweep, hence both tests.
    return static_cast<int>(std::count_if(_active.begin(), _active.end(), [](const Tween* tween) {
        return tween->_parent == nullptr && tween->IsActive();
    }));
}

bool TweenEngine::IsTweening(const void* target) const {
    if (target == nullptr) {
        return false;
    }
    return std::any_of(_active.begin(), _active.end(), [target](const Tween* tween) {
        return tween->_parent == nullptr && tween->Animates(target);
    });
}

void TweenEngine::Adopt(Tween& tween) {
    tween.Activate(this);
    _active.push_back(&tween);
    WarnOverCapacity();
}

void TweenEngine::Recycle(Tween& tween) {
    // The tween is cleared before the pool can hand it out again. TweenSequence::Release sends its
    // children through here too.
    tween.Recycle();
    _pool.Release(tween);
}

// Drops ended tweens from the update list and recycles them. Recycling destroys their callbacks,
// whose captures may in turn create or kill tweens; that only appends to the list, now compacted.
void TweenEngine::Sweep() {
    if (_walking > 0 || _sweeping) {
        return;
    }
    _sweeping = true;
    size_t kept = 0;
    for (Tween* tween : _active) {
        if (tween->_parent != nullptr) {
            continue;  // now driven by its sequence
        }
        if (tween->_state == Tween::State::Playing) {
            // Compacting in place works because kept never passes the read position; creation
            // order is preserved.
            _active[kept++] = tween;
        } else {
            _recycling.push_back(tween);
        }
    }
    // Cut before recycling: tweens created by destroyed captures are appended, and a later resize
    // would drop them.
    _active.resize(kept);
    for (Tween* tween : _recycling) {
        Recycle(*tween);
    }
    _recycling.clear();
    _sweeping = false;
}

void TweenEngine::WarnOverCapacity() {
    int sequences = _pool.InUse<TweenSequence>();
    // With 1003 objects in use, 3 of them sequences, 1000 count as tweens, which is not yet above
    // a hint of 1000.
    int tweens = _pool.InUse() - sequences;
    if (!_warnedTweens && tweens > _tweenCapacity) {
        _warnedTweens = true;
        Log::Warning("TweenEngine: {} tweens in use, above the capacity hint of {}", tweens, _tweenCapacity);
    }
    if (!_warnedSequences && sequences > _sequenceCapacity) {
        _warnedSequences = true;
        Log::Warning("TweenEngine: {} sequences in use, above the capacity hint of {}", sequences,
                     _sequenceCapacity);
    }
}

}  // namespace engine
