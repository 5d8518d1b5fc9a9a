/*
 * Adds up the cost of each measured frame and turns the totals into one line of text; Report only
 * reads the sums, so it can be called between frames.
 */
#include "app/window/FrameMeter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

// The 0.05 is the tolerance: 17 ms is 1.02 refreshes, 0.97 after it, so 1 and none dropped; 20 ms
// is 1.2, then 1.15, so 2 and one dropped. A zero-length frame would give -1, hence the max.
int FrameMeter::DroppedBy(double frameSeconds) {
    const double refreshes = std::ceil(frameSeconds / kRefreshSeconds - 0.05);
    return std::max(0, static_cast<int>(refreshes) - 1);
}

void FrameMeter::Add(const FrameSample& sample) {
    ++_frames;
    _frame += sample.frameSeconds;
    _update += sample.updateSeconds;
    _render += sample.renderSeconds;
    _physics += sample.physicsSeconds;
    _worst = std::max(_worst, sample.frameSeconds);
    _dropped += DroppedBy(sample.frameSeconds);
    _drawCalls += sample.drawCalls;
    _instances += sample.instances;
}

std::string FrameMeter::Report(int items, int width, int height) const {
    // The lower limits here and below keep a report without frames from dividing by zero.
    const double n = std::max(1, _frames);
    const double realTime = std::max(_frame, 1e-9);
    return fmt::format(
        "frames {} at {}x{}, {} items: mean frame {:.2f} ms (update {:.2f} ms, render {:.2f} ms), worst "
        "{:.2f} ms, {} dropped frames, physics at {:.0f}% of real time, "
        "{:.1f} draw calls, {:.1f} mesh instances",
        _frames, width, height, items, _frame / n * 1000.0, _update / n * 1000.0, _render / n * 1000.0,
        _worst * 1000.0, _dropped, _physics / realTime * 100.0, static_cast<double>(_drawCalls) / n,
        static_cast<double>(_instances) / n);
}

}  // namespace app
