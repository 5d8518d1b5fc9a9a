#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A date and time as a count of 100-ns ticks since 0001-01-01 00:00:00, the form the stored record
// keeps (life and free-hint timestamps). Whether it is local or UTC is the holder's business. The
// arithmetic below stays within 0001-01-01 and the last tick of 9999-12-31 (the years its text form
// writes and reads): a move past either end stops there.
struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 9999-12-31.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    // "YYYY-MM-DDTHH:MM:SS.fffffff": exact to the tick, so a save and load round-trips.
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);

    // Saturates at the two ends; NaN moves nothing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t delta) const;
    double SecondsSince(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
