#pragma once

#include "engine/core/DateTime.h"

#include <optional>

namespace engine {

// The wall clock: lives, cooldowns and install time read it. Runs on the system clock until a test or
// a script sets it; from then on it stands still except when moved.
class Clock {
public:
    // Current time as UTC and as local time of this machine.
    DateTime UtcNow() const;
    DateTime LocalNow() const;

    void SetUtc(DateTime utc) { _fixedUtc = utc; }
    void AdvanceSeconds(double seconds);
    void UseSystemTime() { _fixedUtc.reset(); }
    bool IsFixed() const { return _fixedUtc.has_value(); }

    // Offset of local time from UTC, in seconds; fixed clocks use a fixed offset so runs repeat
    // whatever the machine's time zone.
    void SetLocalOffsetSeconds(int64_t seconds) { _fixedOffset = seconds; }

private:
    std::optional<DateTime> _fixedUtc;
    std::optional<int64_t> _fixedOffset;
};

}  // namespace engine
