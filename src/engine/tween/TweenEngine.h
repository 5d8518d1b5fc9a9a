#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/detail/TweenPool.h"
#include "engine/tween/detail/TweenValue.h"
#include "engine/tween/detail/ValueTween.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

// Creates, updates and recycles tweens and sequences. The frame driver calls Update once per frame,
// after game logic. Tweens advance in the order they were created; one created during an Update (for
// example in an OnComplete callback) first moves in the next Update. Finished tweens are recycled at
// the end of each Update (see Tween for how long a Tween& stays valid). Nothing here reads a clock
// or draws random numbers: the same calls give the same values.
class TweenEngine {
public:
    // The capacities are hints for how many tweens and sequences run at once; going past them works
    // (the pools grow) and logs one warning.
    explicit TweenEngine(int tweenCapacity = 1000, int sequenceCapacity = 1000);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Advances game-time tweens by scaledDelta and real-time ones (SetUpdate(true)) by unscaledDelta,
    // in seconds; with the game paused (time scale 0) only the real-time ones move.
    void Update(float scaledDelta, float unscaledDelta);

    // Tweens any value (float, vec2, vec3, vec4, quat) through a getter and a setter to `end` in
    // `duration` seconds. Rotations take the shortest way.
    template <class T>
    Tween& To(std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
        static_assert(detail::Tweenable<T>, "To tweens float, glm::vec2, glm::vec3, glm::vec4 or glm::quat");
        auto& tween = Add<detail::ValueTween<T>>();
        tween.Setup(std::move(get), std::move(set), end, duration);
        return tween;
    }

    // An empty sequence to build on.
    TweenSequence& Sequence();

    // A tween of a kind derived from Tween (the transform helpers use this), pooled like the others.
    template <class Kind>
    Kind& Add() {
        static_assert(std::is_base_of_v<Tween, Kind>, "a tween kind derives from Tween");
        Kind& tween = _pool.Acquire<Kind>();
        Adopt(tween);
        return tween;
    }

    // Kills every running tween and sequence whose target is `target`, and every tween with that target
    // inside a running sequence (the sequence goes on without it). See Tween::Kill for `complete`.
    // Returns how many were killed. Safe inside callbacks; tweens created by the callbacks it causes are
    // not affected. A null target matches nothing.
    int Kill(const void* target, bool complete = false);
    // Kills every running tween and sequence; returns how many.
    int KillAll(bool complete = false);
    // Pauses / resumes the running tweens and sequences with that target; returns how many.
    int Pause(const void* target);
    int Play(const void* target);

    // Running tweens and sequences (a sequence counts once, with what is inside it).
    int ActiveCount() const;
    // Some running tween animates target, on its own or inside a running sequence.
    bool IsTweening(const void* target) const;
    // Tween objects made so far, running or waiting on the pool's shelves for reuse.
    int PooledCount() const { return _pool.Owned(); }

private:
    friend class TweenSequence;

    void Adopt(Tween& tween);
    void Recycle(Tween& tween);
    void Sweep();
    void WarnOverCapacity();
    template <class Action>
    int ForEachRunning(Action action);

    detail::TweenPool _pool;
    std::vector<Tween*> _active;     // top-level tweens in creation order, and some that just ended
    std::vector<Tween*> _recycling;  // kept to reuse its buffer
    int _tweenCapacity;
    int _sequenceCapacity;
    bool _updating = false;
    bool _sweeping = false;
    int _walking = 0;  // loops over _active in progress; entries may be added, not removed
    bool _warnedTweens = false;
    bool _warnedSequences = false;
};

}  // namespace engine
