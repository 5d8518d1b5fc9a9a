#pragma once

#include "engine/core/DateTime.h"

#include <optional>

namespace engine {

class Time;

// The wall clock: lives, cooldowns and install time read it. Runs on the system clock until a test or
// a script sets it; from then on it stands still except when moved, or, once told to follow a run's
// real time, moves with that time from the moment it was set.
class Clock {
public:
    // Current time as UTC and as local time of this machine.
    DateTime UtcNow() const;
    DateTime LocalNow() const;

    // Fixes the clock at utc now; a clock that follows real time moves on from there.
    void SetUtc(DateTime utc);
    void AdvanceSeconds(double seconds);
    void UseSystemTime() { _fixedUtc.reset(); }
    bool IsFixed() const { return _fixedUtc.has_value(); }
    // A fixed clock moves with the real time of `time` (the fixed frame step of a headless run), so
    // wall-clock waits pass as frames pass and repeat exactly. `time` must outlive the clock's use.
    void FollowRealTime(const Time& time);

    // Offset of local time from UTC, in seconds; fixed clocks use a fixed offset so runs repeat
    // whatever the machine's time zone.
    void SetLocalOffsetSeconds(int64_t seconds) { _fixedOffset = seconds; }

private:
    double RealTimeNow() const;

    std::optional<DateTime> _fixedUtc;
    std::optional<int64_t> _fixedOffset;
    const Time* _followed = nullptr;
    double _realTimeAtFix = 0.0;  // the followed real time when _fixedUtc was last set
};

}  // namespace engine
