#pragma once

#include <string>

namespace app {

// Sums what the measured frames cost: whole frame, update and render times, draw calls.
class FrameMeter {
public:
    void Add(double frameSeconds, double updateSeconds, double renderSeconds, int drawCalls, int instances);
    int Frames() const { return _frames; }
    // One line: frames, mean frame time (update, render) in milliseconds, mean draw calls.
    std::string Report(int items, int width, int height) const;

private:
    int _frames = 0;
    double _frame = 0.0;
    double _update = 0.0;
    double _render = 0.0;
    double _worst = 0.0;
    long long _drawCalls = 0;
    long long _instances = 0;
};

}  // namespace app
