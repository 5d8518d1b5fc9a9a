/*
 * Plays lists of steps over frames. The builder methods only append steps and return the sequence
 * for chaining; Advance later works through them from _next, as far as one frame allows.
 * SequenceRunner owns the sequences, picks scaled or real time for each, and erases finished ones
 * only outside its update loop, so a running step can kill sequences without freeing the one it
 * runs in.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Sequence& Sequence::Wait(float seconds) {
    Step s;
    s.kind = Step::Kind::Wait;
    s.seconds = seconds;
    _steps.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::WaitUntil(std::function<bool()> predicate) {
    Step s;
    s.kind = Step::Kind::WaitUntil;
    s.predicate = std::move(predicate);
    _steps.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::WaitFrames(int frames) {
    Step s;
    s.kind = Step::Kind::WaitFrames;
    s.frames = frames;
    _steps.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::Call(std::function<void()> action) {
    Step s;
    s.kind = Step::Kind::Call;
    s.action = std::move(action);
    _steps.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::RepeatWhile(std::function<bool()> condition, std::function<void(float)> body) {
    Step s;
    s.kind = Step::Kind::RepeatWhile;
    s.predicate = std::move(condition);
    s.body = std::move(body);
    _steps.push_back(std::move(s));
    return *this;
}

// Returns true while steps remain, false once the list is done or the sequence is killed. With a
// delta of 0.02, Wait(0.05) ends on the third frame at 0.06; the surplus is dropped, and a Wait
// after it starts counting on the next frame.
bool Sequence::Advance(float delta) {
    // A frame's time goes to the current wait; steps that need no time run on in the same frame.
    bool timeUsed = false;
    // The size is read again on each pass, so steps appended by an action can still run in this
    // call.
    while (!_killed && _next < _steps.size()) {
        Step& step = _steps[_next];
        bool done = false;
        switch (step.kind) {
            case Step::Kind::Wait:
                if (!timeUsed) {
                    _elapsed += delta;
                    timeUsed = true;
                }
                done = _elapsed >= step.seconds;
                break;
            case Step::Kind::WaitFrames:
                // After a Wait that ended in this call the frame is already spent, so
                // WaitFrames(1) ends on the next one.
                if (!timeUsed) {
                    ++_framesWaited;
                    timeUsed = true;
                }
                done = _framesWaited >= step.frames;
                break;
            case Step::Kind::WaitUntil:
                // Uses no time: a Wait that follows a fulfilled predicate still gets this frame's
                // delta.
                done = !step.predicate || step.predicate();
                break;
            case Step::Kind::Call:
                if (step.action) {
                    auto action = step.action;  // the action may kill or extend this sequence
                    // If the action appends steps, the vector may reallocate and leave the step
                    // reference dangling; nothing after this call reads it.
                    action();
                }
                done = true;
                break;
            case Step::Kind::RepeatWhile:
                if (timeUsed) {
                    return true;  // the loop body runs once per frame, from the next one
                }
                if (step.predicate && step.predicate()) {
                    step.body(delta);
                    return true;
                }
                done = true;
                break;
        }
        if (!done) {
            return true;
        }
        ++_next;
        _elapsed = 0.0f;
        _framesWaited = 0;
    }
    return false;
}

Sequence& SequenceRunner::Start(Component* owner, bool realTime, int64_t currentFrame) {
    // Held by pointer, so the returned reference survives growth of the list, until the finished
    // sequence is erased.
    _sequences.push_back(std::make_unique<Sequence>(owner, realTime, currentFrame));
    return *_sequences.back();
}

void SequenceRunner::Update(const Time& time) {
    _updating = true;
    // Index loop: an action may start new sequences (appended, and skipped as started this frame)
    // or kill others.
    for (size_t i = 0; i < _sequences.size(); ++i) {
        Sequence* s = _sequences[i].get();
        // A sequence started in frame 10 first advances in frame 11.
        if (s->IsFinished() || s->StartFrame() >= time.FrameCount()) {
            continue;
        }
        // At scale 0 a delta of 0 would still let frame counts, predicates and calls go on, so
        // scaled sequences are skipped altogether.
        if (!s->RealTime() && time.Scale() <= 0.0f) {
            continue;
        }
        s->Advance(s->RealTime() ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
    // Must be cleared first, or EraseFinished would do nothing.
    _updating = false;
    EraseFinished();
}

void SequenceRunner::EraseFinished() {
    if (!_updating) {
        std::erase_if(_sequences, [](const std::unique_ptr<Sequence>& s) { return s->IsFinished(); });
    }
}

void SequenceRunner::DropInactiveOwners() {
    for (auto& s : _sequences) {
        const Component* owner = s->Owner();
        // Sequences without an owner are not bound to any object's activity and stay.
        if (owner && !owner->gameObject().ActiveInHierarchy()) {
            s->Kill();
        }
    }
    EraseFinished();
}

// Compares addresses only; a null owner would match the sequences started without one.
void SequenceRunner::DropOwner(const Component* owner) {
    for (auto& s : _sequences) {
        if (s->Owner() == owner) {
            s->Kill();
        }
    }
    EraseFinished();
}

}  // namespace engine
