#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>

namespace engine {

class Time;

// The wall clock: lives, cooldowns and install time read it. Runs on the system clock until a test or
// a script sets it; from then on it stands still except when moved, or, once told to follow a run's
// real time, moves with that time from the moment it was set.
//
// A clock set back is not time running backwards. The clock keeps the set backs it has not come
// forward over again (moving a set clock back, or the system clock falling behind the steady clock,
// time zone changes included), and TrustedLocalNow adds them back: waits counted on it (lives, ad
// cooldowns) run on as on an untouched clock while the clock is behind, and a clock set forward again
// takes back only what it went back. A move forward with nothing pending is time passing (the
// program was away, the player waited).
class Clock {
public:
    // Current time as UTC and as local time of this machine.
    DateTime UtcNow() const;
    DateTime LocalNow() const;
    // LocalNow with every pending set back undone: never behind the latest time it showed.
    DateTime TrustedLocalNow() const;
    // How far the clock is behind TrustedLocalNow, in ticks (0 while it was never set back).
    int64_t SetBackTicks() const { return _setBack; }
    // What an earlier run of the program knew: the clock was that far behind then (a pending set back
    // is never less than that), and TrustedLocalNow once read `seen`, so a clock now behind it was set
    // back since (a time more than a year ahead was never shown here: a record from elsewhere, ignored).
    void CarryOver(int64_t setBackTicks, DateTime seen);

    // Fixes the clock at utc now; a clock that follows real time moves on from there. Moving a fixed
    // clock back is a set back, moving it forward takes back a pending one first.
    void SetUtc(DateTime utc);
    void AdvanceSeconds(double seconds);
    void UseSystemTime();
    bool IsFixed() const { return _fixedUtc.has_value(); }
    // A fixed clock moves with the real time of `time` (the fixed frame step of a headless run), so
    // wall-clock waits pass as frames pass and repeat exactly. `time` must outlive the clock's use.
    void FollowRealTime(const Time& time);

    // Offset of local time from UTC, in seconds; fixed clocks use a fixed offset so runs repeat
    // whatever the machine's time zone.
    void SetLocalOffsetSeconds(int64_t seconds) { _fixedOffset = seconds; }

private:
    double RealTimeNow() const;
    // The system clock against the steady clock: a jump of a second or more is the clock being set.
    void WatchSystemClock(DateTime local) const;
    // The local clock moved by `ticks` that are no time passing.
    void Moved(int64_t ticks) const;

    std::optional<DateTime> _fixedUtc;
    std::optional<int64_t> _fixedOffset;
    const Time* _followed = nullptr;
    double _realTimeAtFix = 0.0;  // the followed real time when _fixedUtc was last set
    // Set backs not yet taken back; the system clock's local time minus the steady clock, as last
    // accepted. Both change when the system clock is read (hence mutable).
    mutable int64_t _setBack = 0;
    mutable std::optional<int64_t> _systemOffset;
};

}  // namespace engine
