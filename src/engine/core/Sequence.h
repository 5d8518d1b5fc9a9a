#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

// A timed list of steps owned by a component: waits, calls, and per-frame loops. Built with chained
// calls, then run by the scene from the next frame on. A game-time sequence stands still while the
// time scale is 0.
class Sequence {
public:
    Sequence(Component* owner, bool realTime, int64_t startFrame)
        : _owner(owner), _realTime(realTime), _startFrame(startFrame) {}

    // Waits this many seconds of the sequence's time.
    Sequence& Wait(float seconds);
    // Waits until the predicate holds, testing once a frame.
    Sequence& WaitUntil(std::function<bool()> predicate);
    Sequence& WaitFrames(int frames);
    Sequence& Call(std::function<void()> action);
    // Each frame while condition holds, runs body with that frame's delta time.
    Sequence& RepeatWhile(std::function<bool()> condition, std::function<void(float)> body);

    void Kill() { _killed = true; }
    bool IsFinished() const { return _killed || _next >= _steps.size(); }
    Component* Owner() const { return _owner; }
    bool RealTime() const { return _realTime; }
    // The frame during which it was started; it first advances on a later one.
    int64_t StartFrame() const { return _startFrame; }

    // Advances by one frame of the given length; returns false once finished.
    bool Advance(float delta);

private:
    struct Step {
        enum class Kind { Wait, WaitUntil, WaitFrames, Call, RepeatWhile } kind = Kind::Call;
        float seconds = 0.0f;
        int frames = 0;
        std::function<bool()> predicate;
        std::function<void()> action;
        std::function<void(float)> body;
    };

    Component* _owner;
    bool _realTime;
    int64_t _startFrame;
    bool _killed = false;
    size_t _next = 0;
    float _elapsed = 0.0f;
    int _framesWaited = 0;
    bool _firstFrameOfStep = true;
    std::vector<Step> _steps;
};

// Runs the sequences of one scene.
class SequenceRunner {
public:
    Sequence& Start(Component* owner, bool realTime, int64_t currentFrame);
    void Update(const Time& time);
    // Drops the sequences whose owner is no longer active in the hierarchy, or is being destroyed.
    void DropInactiveOwners();
    void DropOwner(const Component* owner);
    size_t Count() const { return _sequences.size(); }

private:
    void EraseFinished();
    std::vector<std::unique_ptr<Sequence>> _sequences;
    bool _updating = false;
};

}  // namespace engine
