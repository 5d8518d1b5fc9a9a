/*
 * Converts between tick counts, Unix seconds and ISO text. Both text directions use calendar
 * helpers that count days from 1970-01-01, so each shifts by the day number of 0001-01-01, where
 * ticks begin. A move by seconds becomes a whole number of ticks and ends in the clamped tick
 * addition, unless it is NaN or so large that its sign alone decides the result.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Saturating.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = 86400LL * DateTime::kTicksPerSecond;

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February belong to the year before and a leap day
    // comes last. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. mp counts months from March as 0, so 10 and 11 are January and
// February, which fall in the next calendar year.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool ReadInt(std::string_view text, size_t pos, size_t len, int64_t& out) {
    if (pos + len > text.size()) {
        return false;
    }
    auto first = text.data() + pos;
    auto [ptr, ec] = std::from_chars(first, first + len, out);
    // from_chars stops at the first character that is no digit, so the end must be reached too:
    // "1x" is refused.
    return ec == std::errc() && ptr == first + len;
}

}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochTicks}.AddSeconds(seconds);
}

double DateTime::ToUnixSeconds() const {
    // The integer subtraction comes first because ticks of present-day dates exceed 2^53, beyond
    // which a double skips integers.
    return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = seconds * kTicksPerSecond;
    // NaN fails both comparisons below and would reach llround.
    if (std::isnan(delta)) {
        return *this;
    }
    // Beyond the span of all dates the move ends at one end whatever the start; within it the ticks
    // are whole and exact.
    constexpr double kSpan = static_cast<double>(kMaxTicks);
    if (delta >= kSpan) {
        return DateTime{kMaxTicks};
    }
    if (delta <= -kSpan) {
        return DateTime{0};
    }
    return AddTicks(static_cast<int64_t>(std::llround(delta)));
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // The sum must saturate before the clamp: a wrapped one would change sign and land on the
    // wrong end.
    return DateTime{std::clamp<int64_t>(SaturatingAdd(ticks, delta), 0, kMaxTicks)};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(SaturatingSub(ticks, earlier.ticks)) / kTicksPerSecond;
}

std::string DateTime::ToIsoString() const {
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Division truncates toward zero, so a negative count is moved to the day before: -1 tick
    // becomes day -1 and that day's last tick.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days + DaysFromCivil(1, 1, 1), y, m, d);
    const int64_t secondsOfDay = rest / kTicksPerSecond;
    const int64_t fraction = rest % kTicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", y, m, d, secondsOfDay / 3600,
                       (secondsOfDay / 60) % 60, secondsOfDay % 60, fraction);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int64_t y, mo, d, h, mi, s, fraction = 0;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    if (!ReadInt(text, 0, 4, y) || !ReadInt(text, 5, 2, mo) || !ReadInt(text, 8, 2, d) ||
        !ReadInt(text, 11, 2, h) || !ReadInt(text, 14, 2, mi) || !ReadInt(text, 17, 2, s)) {
        return std::nullopt;
    }
    if (text.size() > 19) {
        if (text[19] != '.' || text.size() > 27 || !ReadInt(text, 20, text.size() - 20, fraction)) {
            return std::nullopt;
        }
        // Pads a short fraction to seven digits: ".5" reads as 5 and becomes 5000000 ticks.
        for (size_t digits = text.size() - 20; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const int64_t days =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - DaysFromCivil(1, 1, 1);
    return DateTime{days * kTicksPerDay + (h * 3600 + mi * 60 + s) * kTicksPerSecond + fraction};
}

}  // namespace engine
