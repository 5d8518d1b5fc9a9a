#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A date and time as a count of 100-ns ticks since 0001-01-01 00:00:00, the form the stored record
// keeps (life and free-hint timestamps). Whether it is local or UTC is the holder's business.
struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    // "YYYY-MM-DDTHH:MM:SS.fffffff": exact to the tick, so a save and load round-trips.
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);

    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
