#pragma once

namespace app {

// Keeps the world moving in real time on a machine that draws slowly: a frame may take as many fixed
// physics steps as its real time holds, as long as stepping costs no more than the drawing did (so
// the physics cannot starve the frame it catches up for), never fewer than the physics' own cap.
class FramePacer {
public:
    static constexpr int kFewestSteps = 3;
    // A quarter of a second of fixed steps: the longest frame the window hands the game.
    static constexpr int kMostSteps = 15;

    // What the last frame cost: the fixed steps the physics took, the update's and the drawing's seconds.
    void Observe(int steps, double updateSeconds, double renderSeconds);
    // The cap on fixed steps for the next frame.
    int MaxSteps() const { return _maxSteps; }

private:
    double _stepSeconds = -1.0;  // unknown until a frame with steps is seen
    double _renderSeconds = 0.0;
    int _maxSteps = kFewestSteps;
};

}  // namespace app
