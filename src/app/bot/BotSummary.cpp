/*
 * Adds up level reports and prints their counts and means; the sums are kept, so means are worked
 * out only when printing.
 */
#include "app/bot/BotSummary.h"

#include <fmt/format.h>

namespace app {

void BotSummary::Add(const LevelReport& report) {
    ++_levels;
    // The enum value is the index, so a new LevelOutcome needs a larger _counts.
    ++_counts[static_cast<int>(report.outcome)];
    _taps += report.taps;
    _seconds += report.seconds;
}

int BotSummary::Count(LevelOutcome outcome) const {
    return _counts[static_cast<int>(outcome)];
}

void BotSummary::Print(std::ostream& out) const {
    // With no levels the divisor is 1, so the means print as 0.0.
    const double n = _levels > 0 ? static_cast<double>(_levels) : 1.0;
    out << fmt::format("{:>6}  {:>9}  {:>6}  {:>5}  {:>7}  {:>9}  {:>12}\n", "levels", "completed", "failed",
                       "stuck", "timeout", "mean taps", "mean seconds");
    out << fmt::format("{:>6}  {:>9}  {:>6}  {:>5}  {:>7}  {:>9.1f}  {:>12.1f}\n", _levels,
                       Count(LevelOutcome::LevelComplete), Count(LevelOutcome::LevelFailed),
                       Count(LevelOutcome::Stuck), Count(LevelOutcome::Timeout),
                       static_cast<double>(_taps) / n, _seconds / n);
}

}  // namespace app
