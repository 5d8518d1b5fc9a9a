/*
 * Adds up level reports and prints the totals as a table of one heading line and one row. Add is
 * called once per level and Print only reads, so it can be called at any point.
 */
#include "app/bot/BotSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace app {

void BotSummary::Add(const LevelReport& report) {
    ++_levels;
    // The outcome's enum value is the index, so _counts needs a place for each outcome.
    ++_counts[static_cast<size_t>(report.outcome)];
    _taps += report.taps;
    _seconds += report.seconds;
    if (report.outcome == LevelOutcome::LevelComplete && report.timeLeft) {
        // Only completed levels that report a time count. The first one is compared with itself;
        // after 40, a level with 25 left makes it 25.
        _leastTimeLeft = std::min(_leastTimeLeft.value_or(*report.timeLeft), *report.timeLeft);
    }
    _livesWaitSeconds += report.livesWaitSeconds;
    for (const OfferTaken& taken : report.offersTaken) {
        ++_offersMet;
        // An ad counts as watched and as taken, coins only as taken, and another choice only as
        // met.
        _adsWatched += taken.choice == OfferChoice::Ad ? 1 : 0;
        _offersTaken += taken.choice == OfferChoice::Ad || taken.choice == OfferChoice::Coins ? 1 : 0;
    }
    _coinsSpent += report.coinsSpent;
    _livesLost += report.livesLost;
    _stars += report.stars;
    _hintsUsed += report.hintsUsed;
    _chestsOpened += static_cast<int>(report.chestsOpened.size());
}

int BotSummary::Count(LevelOutcome outcome) const {
    return _counts[static_cast<size_t>(outcome)];
}

void BotSummary::Print(std::ostream& out) const {
    // With no levels the divisor is 1, so the means print as 0.0 rather than as the result of
    // dividing by zero. Levels of every outcome, not started ones included, count in the means.
    const double n = _levels > 0 ? static_cast<double>(_levels) : 1.0;
    const std::string leastTimeLeft = _leastTimeLeft ? std::to_string(*_leastTimeLeft) : "-";
    out << fmt::format(
        "{:>6}  {:>9}  {:>6}  {:>5}  {:>7}  {:>11}  {:>9}  {:>12}  {:>15}  {:>12}  {:>11}  {:>10}  {:>12}"
        "  {:>11}  {:>10}  {:>5}  {:>10}  {:>13}\n",
        "levels", "completed", "failed", "stuck", "timeout", "not started", "mean taps", "mean seconds",
        "least time left", "lives wait s", "ads watched", "offers met", "offers taken", "coins spent",
        "lives lost", "stars", "hints used", "chests opened");
    // The widths repeat those of the heading column by column, so a change to one format needs the
    // same change in the other. The least time left is passed as text, so that "-" can stand in
    // its place.
    out << fmt::format(
        "{:>6}  {:>9}  {:>6}  {:>5}  {:>7}  {:>11}  {:>9.1f}  {:>12.1f}  {:>15}  {:>12.0f}  {:>11}  {:>10}  "
        "{:>12}"
        "  {:>11}  {:>10}  {:>5}  {:>10}  {:>13}\n",
        _levels, Count(LevelOutcome::LevelComplete), Count(LevelOutcome::LevelFailed),
        Count(LevelOutcome::Stuck), Count(LevelOutcome::Timeout), Count(LevelOutcome::NotStarted),
        static_cast<double>(_taps) / n, _seconds / n, leastTimeLeft, _livesWaitSeconds, _adsWatched,
        _offersMet, _offersTaken, _coinsSpent, _livesLost, _stars, _hintsUsed, _chestsOpened);
}

}  // namespace app
