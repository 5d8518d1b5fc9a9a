#pragma once

#include "engine/tween/Tween.h"

#include <utility>
#include <vector>

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. The sequence drives the
// tweens added to it: their time is the sequence's time, the engine no longer updates them on their
// own, and they cannot be paused or given their own time mode. Build the sequence right after
// creating it: once it has started, nothing more can be added. Things at the same time happen in the
// order they were added. A sequence plays its timeline linearly (its ease is not used).
//
// Loops: Restart puts every tween back to its start value before the next pass; Yoyo plays the
// timeline backwards on odd passes (tweens run back, callbacks fire as they are passed);
// Incremental lets every tween capture its start value again, so relative tweens build on each other.
class TweenSequence final : public Tween {
public:
    // Adds a new (not yet updated) tween at the end of the timeline.
    TweenSequence& Append(Tween& tween);
    // Adds a new tween at the start, moving everything already placed later by its length.
    TweenSequence& Prepend(Tween& tween);
    // Adds a new tween at the time of the tween placed last, to run beside it.
    TweenSequence& Join(Tween& tween);
    // Adds a new tween at `at` seconds into the timeline.
    TweenSequence& Insert(float at, Tween& tween);
    // Lengthens the timeline by an empty stretch at its end.
    TweenSequence& AppendInterval(float seconds);
    // Moves everything already placed later by an empty stretch at the start.
    TweenSequence& PrependInterval(float seconds);
    // Calls `callback` at the current end of the timeline.
    TweenSequence& AppendCallback(Callback callback);
    // Calls `callback` at `at` seconds into the timeline.
    TweenSequence& InsertCallback(float at, Callback callback);

    // The Tween setters, returning the sequence so the building chain goes on.
    TweenSequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    TweenSequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    TweenSequence& SetUpdate(bool realTime) { return Chain(Tween::SetUpdate(realTime)); }
    TweenSequence& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
    TweenSequence& OnStart(Callback callback) { return Chain(Tween::OnStart(std::move(callback))); }
    TweenSequence& OnUpdate(Callback callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
    TweenSequence& OnStepComplete(Callback callback) {
        return Chain(Tween::OnStepComplete(std::move(callback)));
    }
    TweenSequence& OnComplete(Callback callback) { return Chain(Tween::OnComplete(std::move(callback))); }

protected:
    void CaptureStart() override;
    void Render(double fromClock, double toClock, bool callbacks) override;
    void Release() override;
    int KillInside(const void* target, bool complete) override;
    bool AnimatesInside(const void* target) const override;

private:
    // A tween or a callback placed on the timeline.
    struct Entry {
        double at = 0.0;
        Tween* tween = nullptr;
        Callback callback;
        bool fired = false;
    };

    TweenSequence& Chain(Tween&) { return *this; }
    void ResetPlayback() override;

    bool CanAdd(const char* operation) const;
    bool Adopt(Tween& tween, const char* operation);
    void Place(double at, Tween& tween);
    void Lengthen(double end);
    void Shift(double seconds);

    void PlayForward(double toClock, bool callbacks);
    void PlayBackward(double toClock, bool callbacks);
    void NextPass();
    void PreviousPass();
    void RunPass(double fromClock, double toClock, bool callbacks);
    void RunForward(double from, double to, bool callbacks);
    void RunBackward(double from, double to, bool callbacks);
    bool Settle(double at, bool forward, bool callbacks);
    void SettleEntry(size_t index, double at, bool forward, bool callbacks);
    void TurnAround(double at, bool forward);
    void MoveChildren(bool toEnd);
    void StartOver();

    double TimelineAt(int loop, double clock) const;
    double ClockAt(int loop, double at) const;

    std::vector<Entry> _entries;
    std::vector<double> _marks;  // sorted timeline times where something starts, ends or fires
    double _lastPlaced = 0.0;
    bool _locked = false;

    double _settled = 0.0;  // clock time up to which the timeline has been brought
    int _loop = 0;
    bool _fresh = true;    // the pass starts at timeline time 0 and that time has not been settled yet
    bool _forward = true;  // direction the timeline was last walked in
};

}  // namespace engine
