#include "app/window/FrameMeter.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {

void FrameMeter::Add(double frameSeconds, double updateSeconds, double renderSeconds, int drawCalls,
                     int instances) {
    ++_frames;
    _frame += frameSeconds;
    _update += updateSeconds;
    _render += renderSeconds;
    _worst = std::max(_worst, frameSeconds);
    _drawCalls += drawCalls;
    _instances += instances;
}

std::string FrameMeter::Report(int items, int width, int height) const {
    const double n = std::max(1, _frames);
    return fmt::format(
        "frames {} at {}x{}, {} items: mean frame {:.2f} ms (update {:.2f} ms, render {:.2f} ms), worst "
        "{:.2f} ms, "
        "{:.1f} draw calls, {:.1f} mesh instances",
        _frames, width, height, items, _frame / n * 1000.0, _update / n * 1000.0, _render / n * 1000.0,
        _worst * 1000.0, static_cast<double>(_drawCalls) / n, static_cast<double>(_instances) / n);
}

}  // namespace app
