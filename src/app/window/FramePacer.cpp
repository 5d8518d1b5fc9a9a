/*
 * Turns the measured cost of each frame into the step cap for the next one, by dividing the
 * smoothed drawing time by the smoothed time of a single step.
 */
#include "app/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Smoothing of the measured costs, so one odd frame does not swing the cap.
constexpr double kSmoothing = 0.2;

double Smoothed(double old, double sample) {
    return old < 0.0 ? sample : old + (sample - old) * kSmoothing;
}

}  // namespace

void FramePacer::Observe(int steps, double updateSeconds, double renderSeconds) {
    if (steps > 0 && updateSeconds >= 0.0) {
        _stepSeconds = Smoothed(_stepSeconds, updateSeconds / steps);
    }
    _renderSeconds = Smoothed(_renderSeconds, std::max(0.0, renderSeconds));
    if (_stepSeconds <= 0.0) {
        _maxSteps = _stepSeconds < 0.0 ? kFewestSteps : kMostSteps;
        return;
    }
    // Drawing that takes 20 ms with steps of 3 ms affords 6 steps; with steps of 1 ms it affords
    // 20, held to 15.
    const double affordable = std::floor(_renderSeconds / _stepSeconds);
    _maxSteps = static_cast<int>(
        std::clamp(affordable, static_cast<double>(kFewestSteps), static_cast<double>(kMostSteps)));
}

}  // namespace app
