#include "game/clock/TimerSettings.h"

#include "engine/core/DataReader.h"

#include <fmt/format.h>

namespace game::clock {
namespace {

void RequireNotNegative(const engine::DataReader& r, const char* field, double value) {
    if (!(value >= 0.0)) {
        r.Fail(field, "must not be negative");
    }
}

// A continuation of no seconds would end again the moment its countdown starts.
void RequireASecondAtLeast(const engine::DataReader& r, const char* field, int seconds) {
    if (seconds < 1) {
        r.Fail(field, "must be at least 1 second");
    }
}

}  // namespace

void Read(engine::DataReader& r, TimerSettings& s) {
    r.Required("additionalTimeAmountFromAd", s.additionalTimeAmountFromAd);
    r.Required("additionalTimeAmountFromPurchase", s.additionalTimeAmountFromPurchase);
    r.Required("additionalTimeCost", s.additionalTimeCost);
    r.Required("delayBeforeStartTimer", s.delayBeforeStartTimer);
    r.Required("secondsPerItemPair", s.secondsPerItemPair);
    RequireASecondAtLeast(r, "additionalTimeAmountFromAd", s.additionalTimeAmountFromAd);
    RequireASecondAtLeast(r, "additionalTimeAmountFromPurchase", s.additionalTimeAmountFromPurchase);
    RequireNotNegative(r, "additionalTimeCost", s.additionalTimeCost);
    RequireNotNegative(r, "delayBeforeStartTimer", s.delayBeforeStartTimer);
    if (!(s.secondsPerItemPair > 0.0f)) {
        // Every level would end the moment its countdown starts.
        r.Fail("secondsPerItemPair", "must be above 0");
    }
}

void CheckCountdownFitsADay(const TimerSettings& settings, int mostItems, const std::string& file) {
    const double seconds = static_cast<double>(settings.secondsPerItemPair) * mostItems * 0.5;
    if (seconds > kMostTimerSeconds) {
        throw engine::DataError(
            file, "secondsPerItemPair",
            fmt::format("gives the level of {} items {} s, over a day", mostItems, seconds));
    }
}

}  // namespace game::clock
