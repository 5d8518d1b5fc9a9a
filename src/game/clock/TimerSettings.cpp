#include "game/clock/TimerSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <limits>

namespace game::clock {

void Read(engine::DataReader& r, TimerSettings& s) {
    using engine::DataChecks;
    // A continuation of no seconds would end again the moment its countdown starts.
    DataChecks::Seconds(r, "additionalTimeAmountFromAd", s.additionalTimeAmountFromAd, 1, kMostTimerSeconds);
    DataChecks::Seconds(r, "additionalTimeAmountFromPurchase", s.additionalTimeAmountFromPurchase, 1,
                        kMostTimerSeconds);
    DataChecks::Count(r, "additionalTimeCost", s.additionalTimeCost, 0, std::numeric_limits<int>::max());
    // The level's opening, before its clock ticks.
    DataChecks::Seconds(r, "delayBeforeStartTimer", s.delayBeforeStartTimer, DataChecks::kMostEffectSeconds);
    // 0 would end every level the moment its countdown starts.
    DataChecks::Seconds(r, "secondsPerItemPair", s.secondsPerItemPair, static_cast<float>(kMostTimerSeconds),
                        DataChecks::From::AboveZero);
}

void CheckCountdownFitsADay(const TimerSettings& settings, int mostItems, const std::string& file) {
    // At 8 s per pair, 21,600 items give 8 × 21,600 × 0.5 = 86,400 s, which is allowed; 21,602
    // items give 86,408 s and throw.
    const double seconds = static_cast<double>(settings.secondsPerItemPair) * mostItems * 0.5;
    if (seconds > kMostTimerSeconds) {
        throw engine::DataError(
            file, "secondsPerItemPair",
            fmt::format("gives the level of {} items {} s, over a day", mostItems, seconds));
    }
}

}  // namespace game::clock
