#pragma once

#include "app/bot/LevelReport.h"

#include <optional>
#include <ostream>

namespace app {

// The totals of a run, printed as a small table.
class BotSummary {
public:
    void Add(const LevelReport& report);
    // A header line and a line of figures: levels, completed, failed, stuck, timeout, mean taps and
    // mean seconds per level, the least countdown seconds a completed level had left ("-" when
    // none ran), the wall-clock seconds waited for lives and the ads watched for offers.
    void Print(std::ostream& out) const;

    int Levels() const { return _levels; }
    int Count(LevelOutcome outcome) const;

private:
    int _levels = 0;
    int _counts[4] = {0, 0, 0, 0};  // by LevelOutcome
    long long _taps = 0;
    double _seconds = 0.0;
    std::optional<int> _leastTimeLeft;
    double _livesWaitSeconds = 0.0;
    int _adsWatched = 0;
};

}  // namespace app
