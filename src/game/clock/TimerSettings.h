#pragma once

#include <string>

namespace engine {
class DataReader;
}

namespace game::clock {

// The level timer's authored values (data/timer.json).
struct TimerSettings {
    int additionalTimeAmountFromAd = 30;        // seconds a watched ad of the time-is-up offer adds
    int additionalTimeAmountFromPurchase = 30;  // seconds bought with coins in that offer
    int additionalTimeCost = 100;               // coins those seconds cost
    float delayBeforeStartTimer = 1.0f;         // game seconds between a countdown's start and its first tick
    float secondsPerItemPair = 8.0f;            // countdown seconds granted per two items of the board
};

// Longest countdown a level may have, and the most seconds a stored timer may hold.
inline constexpr int kMostTimerSeconds = 24 * 60 * 60;

// Reads timer.json; an amount of time below 1 s, a negative price or delay, or no positive time per
// item pair, is a DataError naming the field.
void Read(engine::DataReader& r, TimerSettings& s);

// Start-up check: a level of mostItems items must get a countdown of at most a day. Throws a
// DataError naming secondsPerItemPair.
void CheckCountdownFitsADay(const TimerSettings& settings, int mostItems, const std::string& file);

}  // namespace game::clock
