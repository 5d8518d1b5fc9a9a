#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenEngine;
class TweenHandle;
class TweenSequence;

// What a tween does after each pass. The values are stable: they may be stored in data.
enum class LoopType {
    Restart = 0,      // every pass runs from the start value to the end value
    Yoyo = 1,         // odd passes run back from the end value to the start value
    Incremental = 2,  // every pass adds the change once more, starting where the last one ended
};

// One running animation, owned and recycled by a TweenEngine (or by the sequence it was added to).
//
// Reference lifetime: a Tween& stays valid until the tween completes or is killed. After that (at the
// end of the engine's Update) the object is recycled for a later tween, and calls through an old
// reference would reach that other tween. Configure a tween right where it is created (the setters
// chain) and do not keep the reference; to reach it later keep a TweenHandle (Handle()), which goes
// dead with the tween.
//
// Time: a tween first waits its delay, then captures its start value (the value at that moment, not
// at creation) and plays its passes. The last step lands exactly on the final value. Unless told
// otherwise a tween eases with OutQuad.
class Tween {
public:
    using Callback = std::function<void()>;
    using EaseCurve = std::function<float(float)>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    // --- Configuration: before the tween's first update (and before adding it to a sequence).
    Tween& SetEase(Ease ease);
    // A custom curve over [0, 1]; its ends are pinned to 0 and 1 so the tween still lands exactly.
    Tween& SetEase(EaseCurve curve);
    // Seconds to wait before starting; the start value is captured when the wait is over.
    Tween& SetDelay(float seconds);
    // Number of passes (1 = play once); -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances with unscaled (real) time, so it keeps running while the game is paused.
    Tween& SetUpdate(bool realTime);
    // The object the tween animates, for TweenEngine::Kill(target) and IsTweening(target).
    Tween& SetTarget(const void* target);
    // The end value is an offset from the start value (added; for rotations, applied after it).
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one (value tweens); the jump happens at the start.
    Tween& SetFrom(bool from = true);

    // --- Callbacks. Each may kill this or any tween and create new ones.
    // Once, when the delay is over and the start value has been captured.
    Tween& OnStart(Callback callback);
    // After every step that changed the value.
    Tween& OnUpdate(Callback callback);
    // After each completed pass, including the last.
    Tween& OnStepComplete(Callback callback);
    // Once, after the final value has been set and the last pass is over; never for an endless tween
    // unless it is killed with complete = true.
    Tween& OnComplete(Callback callback);

    // --- Control.
    // Stops the tween for good. complete = false leaves the value where it is and skips OnComplete;
    // complete = true sets the final value first (an endless tween finishes its current pass) and calls
    // OnComplete. Harmless on a tween that is already over. Inside a sequence the tween just drops out.
    void Kill(bool complete = false);
    // Holds a top-level tween or sequence where it is; Play resumes it.
    void Pause();
    void Play();

    // --- State.
    // Not yet completed or killed (and, inside a sequence, the sequence is still active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Length of one pass in seconds (without delay and loops).
    float Duration() const;
    // Seconds played since the delay ended, over all passes so far.
    float Elapsed() const;
    // Passes finished so far.
    int CompletedLoops() const;
    const void* Target() const { return _target; }
    // A handle that stays safe to use after this tween is over and recycled.
    TweenHandle Handle();

protected:
    Tween() = default;

    // For tween kinds: the length of one pass, set while the kind is set up.
    void SetDuration(float seconds);
    // Eased progress through the current pass; exact at both ends.
    float Eased(float linear) const;
    bool IsRelative() const { return _relative; }
    bool IsFrom() const { return _from; }
    double DelaySeconds() const { return _delay; }

    // Reads the start value(s) from the animated object; called once, when the delay is over.
    virtual void CaptureStart() {}
    // Shows the value at linear progress t through a pass that begins `increments` changes past the
    // start (always 0 unless the loops are Incremental).
    virtual void Apply(int increments, float t);
    // Moves the animation from one clock time to another (both include the delay). The default
    // shows the value at toClock; sequences walk the way in between.
    virtual void Render(double fromClock, double toClock, bool callbacks);
    // Drops what this kind holds on to (getters, setters, children) when the object is recycled.
    virtual void Release() {}
    // Kills the tweens inside this one that animate target; returns how many.
    virtual int KillInside(const void* target, bool complete);
    virtual bool AnimatesInside(const void* target) const;

    bool IsEndless() const { return _loops < 0; }
    double FullSeconds() const;
    int LoopAt(double clock) const;
    double PassStart(int loop) const { return _delay + _duration * loop; }
    bool IsBackwardPass(int loop) const { return _loopType == LoopType::Yoyo && loop % 2 == 1; }
    LoopType Loops() const { return _loopType; }

private:
    friend class TweenEngine;
    friend class TweenHandle;
    friend class TweenSequence;

    enum class State { Idle, Playing, Over };

    void Activate(TweenEngine* engine);
    void Recycle();
    void Advance(double seconds);
    // Moves to a clock time, firing callbacks (if asked) for what the move passes.
    void MoveTo(double clock, bool callbacks);
    void Begin(bool callbacks);
    void Report(bool callbacks);
    void Finish();
    // Back to the state before the first update, keeping the configuration; the next update
    // captures the start value again (incremental sequence loops).
    virtual void ResetPlayback();
    int LoopsDoneAt(double clock) const;
    int KillMatching(const void* target, bool complete);
    bool Animates(const void* target) const;

    TweenEngine* _engine = nullptr;
    Tween* _parent = nullptr;  // the sequence that drives this tween
    std::uint32_t _generation = 0;
    State _state = State::Idle;

    Ease _ease = Ease::OutQuad;
    EaseCurve _curve;
    double _delay = 0.0;
    double _duration = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _realTime = false;
    bool _relative = false;
    bool _from = false;
    bool _paused = false;
    const void* _target = nullptr;

    Callback _onStart;
    Callback _onUpdate;
    Callback _onStepComplete;
    Callback _onComplete;

    double _clock = 0.0;
    bool _started = false;
    bool _shown = false;
    bool _completeReported = false;
    int _loopsReported = 0;
};

}  // namespace engine
