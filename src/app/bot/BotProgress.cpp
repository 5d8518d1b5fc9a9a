/*
 * Counts finished levels against a fixed total and shows the count after each change. On a
 * terminal one line is redrawn in place, so Finished must end it before other text is printed.
 */
#include "app/bot/BotProgress.h"

#include <fmt/format.h>

#include <string>

namespace app {
namespace {
constexpr int kBarWidth = 30;
}

void BotProgress::Started() {
    if (_terminal) {
        DrawBar("");
    }
}

void BotProgress::LevelDone(const LevelReport& report) {
    ++_done;
    if (_terminal) {
        DrawBar(ToString(report.outcome));
        return;
    }
    // BotRuns counts a worker's lines by the start "bot: level " and takes the outcome after the
    // last ": ", so this format and that reading must change together.
    fmt::print(_stream, "bot: level {}/{}: levelId {} loop {}: {} after {} taps, {:.1f} s\n", _done, _total,
               report.levelId, report.levelLoopId, ToString(report.outcome), report.taps, report.seconds);
    std::fflush(_stream);
}

void BotProgress::LevelsDone(int count, const std::string& outcome, const std::string& line) {
    _done += count;
    if (_terminal) {
        DrawBar(outcome.c_str());
    } else if (!line.empty()) {
        fmt::print(_stream, "bot: {}/{} levels: {}\n", _done, _total, line);
        std::fflush(_stream);
    }
}

void BotProgress::Finished() {
    if (_terminal) {
        std::fputc('\n', _stream);
        std::fflush(_stream);
    }
}

void BotProgress::DrawBar(const char* lastOutcome) {
    // Multiplied before dividing, so 7 of 20 levels fill 7 * 30 / 20 = 10 places. A total of 0
    // shows a full bar.
    const int filled = _total > 0 ? _done * kBarWidth / _total : kBarWidth;
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kBarWidth - filled), '.');
    // \x1b[K clears what a longer earlier line left behind.
    fmt::print(_stream, "\rbot [{}] {}/{} levels {}\x1b[K", bar, _done, _total, lastOutcome);
    std::fflush(_stream);
}

}  // namespace app
