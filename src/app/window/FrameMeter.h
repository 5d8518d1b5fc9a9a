#pragma once

#include <string>

namespace app {

// What one frame cost and did.
struct FrameSample {
    double frameSeconds = 0.0;
    double updateSeconds = 0.0;
    double renderSeconds = 0.0;
    int drawCalls = 0;
    int instances = 0;
    // The game seconds the physics moved on this frame (fixed steps times their length).
    double physicsSeconds = 0.0;
};

// Sums what the measured frames cost: whole frame, update and render times, draw calls, and how
// smooth they were: the display refreshes (at 60 a second) a slow frame missed, and how much of the
// real time the physics kept up with.
class FrameMeter {
public:
    static constexpr double kRefreshSeconds = 1.0 / 60.0;

    void Add(const FrameSample& sample);
    int Frames() const { return _frames; }
    // Refreshes missed: a frame that lasted k refreshes shows one picture where the display could
    // have shown k, so it drops k - 1 (a frame a little over one refresh, up to 5%, drops none).
    long long DroppedFrames() const { return _dropped; }
    // One line: frames, mean frame time (update, render) and worst in milliseconds, dropped frames,
    // the physics' share of real time, mean draw calls and mesh instances.
    std::string Report(int items, int width, int height) const;

    static int DroppedBy(double frameSeconds);

private:
    int _frames = 0;
    double _frame = 0.0;
    double _update = 0.0;
    double _render = 0.0;
    double _worst = 0.0;
    double _physics = 0.0;
    long long _dropped = 0;
    long long _drawCalls = 0;
    long long _instances = 0;
};

}  // namespace app
