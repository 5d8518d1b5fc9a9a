#include "engine/core/Clock.h"

#include "engine/core/Saturating.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

// The system clock drifts and is slewed by small amounts all the time; only a jump is a setting.
constexpr int64_t kSystemJumpTicks = DateTime::kTicksPerSecond;
constexpr int64_t kYearTicks = 366LL * 86400 * DateTime::kTicksPerSecond;

int64_t SteadyTicks() {
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DateTime Clock::UtcNow() const {
    if (_fixedUtc) {
        return _followed ? _fixedUtc->AddSeconds(RealTimeNow() - _realTimeAtFix) : *_fixedUtc;
    }
    const auto now = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime{DateTime::kUnixEpochTicks}.AddTicks(now.count());
}

DateTime Clock::LocalNow() const {
    DateTime utc = UtcNow();
    if (_fixedOffset) {
        return utc.AddSeconds(static_cast<double>(*_fixedOffset));
    }
    if (_fixedUtc) {
        return utc;
    }
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    const DateTime now = utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
    WatchSystemClock(now);
    return now;
}

DateTime Clock::TrustedLocalNow() const {
    return LocalNow().AddTicks(_setBack);
}

void Clock::CarryOver(int64_t setBackTicks, DateTime seen) {
    _setBack = std::max(_setBack, std::clamp<int64_t>(setBackTicks, 0, DateTime::kMaxTicks));
    const DateTime trusted = TrustedLocalNow();
    if (seen > trusted && seen.ticks - trusted.ticks <= kYearTicks) {
        _setBack = SaturatingAdd(_setBack, seen.ticks - trusted.ticks);
    }
}

void Clock::SetUtc(DateTime utc) {
    // The first fix replaces the system clock (a test, a script): that is no setting of the clock.
    if (_fixedUtc) {
        Moved(SaturatingSub(utc.ticks, UtcNow().ticks));
    }
    _fixedUtc = utc;
    _realTimeAtFix = RealTimeNow();
}

void Clock::AdvanceSeconds(double seconds) {
    SetUtc(UtcNow().AddSeconds(seconds));
}

void Clock::UseSystemTime() {
    _fixedUtc.reset();
    _systemOffset.reset();
}

void Clock::FollowRealTime(const Time& time) {
    // Read before the switch, so the time shown now stays and only what follows is added; the clock
    // does not move, so no setting is seen.
    _fixedUtc = UtcNow();
    _followed = &time;
    _realTimeAtFix = RealTimeNow();
}

double Clock::RealTimeNow() const {
    return _followed ? _followed->RealTime() : 0.0;
}

void Clock::WatchSystemClock(DateTime local) const {
    const int64_t offset = SaturatingSub(local.ticks, SteadyTicks());
    if (!_systemOffset) {
        _systemOffset = offset;
        return;
    }
    const int64_t jump = SaturatingSub(offset, *_systemOffset);
    if (jump >= kSystemJumpTicks || jump <= -kSystemJumpTicks) {
        Moved(jump);
        _systemOffset = offset;
    }
}

void Clock::Moved(int64_t ticks) const {
    if (ticks < 0) {
        _setBack = std::min(SaturatingSub(_setBack, ticks), DateTime::kMaxTicks);
    } else {
        _setBack -= std::min(ticks, _setBack);
    }
}

}  // namespace engine
