/*
 * Answers the time from the system clock, from a fixed instant, or from a fixed instant plus the
 * followed real time passed since it was set. SetUtc stores the instant and the real-time reading
 * as a pair, so AdvanceSeconds and FollowRealTime go through it.
 */
#include "engine/core/Clock.h"

#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime Clock::UtcNow() const {
    if (_fixedUtc) {
        return _followed ? _fixedUtc->AddSeconds(RealTimeNow() - _realTimeAtFix) : *_fixedUtc;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(now);
    return DateTime{DateTime::kUnixEpochTicks + ticks.count()};
}

DateTime Clock::LocalNow() const {
    DateTime utc = UtcNow();
    if (_fixedOffset) {
        return utc.AddSeconds(static_cast<double>(*_fixedOffset));
    }
    // Without a set offset a fixed clock reports UTC as local time, which keeps the machine's zone
    // out of repeated runs.
    if (_fixedUtc) {
        return utc;
    }
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

void Clock::SetUtc(DateTime utc) {
    _fixedUtc = utc;
    _realTimeAtFix = RealTimeNow();
}

void Clock::AdvanceSeconds(double seconds) {
    SetUtc(UtcNow().AddSeconds(seconds));
}

void Clock::FollowRealTime(const Time& time) {
    // Read before the switch, so the time shown now stays and only what follows is added.
    const DateTime now = UtcNow();
    _followed = &time;
    // Runs after _followed is set, so the stored real-time reading comes from the new source.
    SetUtc(now);
}

double Clock::RealTimeNow() const {
    return _followed ? _followed->RealTime() : 0.0;
}

}  // namespace engine
