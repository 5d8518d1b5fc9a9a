#pragma once

#include "app/bot/LevelReport.h"

#include <array>
#include <optional>
#include <ostream>

namespace app {

// The totals of a run, printed as a small table.
class BotSummary {
public:
    void Add(const LevelReport& report);
    // A header line and a line of figures: levels, completed, failed, stuck, timeout, not started,
    // mean taps and mean seconds per level, the least countdown seconds a completed level had left
    // ("-" when none ran), the wall-clock seconds waited for lives, the ads watched for offers, the
    // openings of offers met and those taken (for an ad or coins), the coins spent, the lives lost,
    // the stars claimed, the hints used and the chests opened.
    void Print(std::ostream& out) const;

    int Levels() const { return _levels; }
    int Count(LevelOutcome outcome) const;

private:
    static constexpr size_t kOutcomes = static_cast<size_t>(LevelOutcome::NotStarted) + 1;

    int _levels = 0;
    std::array<int, kOutcomes> _counts{};  // by LevelOutcome
    long long _taps = 0;
    double _seconds = 0.0;
    std::optional<int> _leastTimeLeft;
    double _livesWaitSeconds = 0.0;
    int _adsWatched = 0;
    int _offersMet = 0;
    int _offersTaken = 0;
    long long _coinsSpent = 0;
    int _livesLost = 0;
    long long _stars = 0;
    int _hintsUsed = 0;
    int _chestsOpened = 0;
};

}  // namespace app
