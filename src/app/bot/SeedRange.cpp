/*
 * Turns the text "S..T" into an inclusive range of seeds and back again.
 */
#include "app/bot/SeedRange.h"

#include "app/CommandLine.h"

namespace app {

std::optional<SeedRange> SeedRange::Read(std::string_view text) {
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return std::nullopt;
    }
    SeedRange range;
    // The difference is compared rather than Count(), whose + 1 would wrap to 0 for the full
    // uint64_t range: 0..999999 passes, 0..1000000 does not.
    if (!CommandLine::ReadWholeNumber(text.substr(0, dots), range.first) ||
        !CommandLine::ReadWholeNumber(text.substr(dots + 2), range.last) || range.last < range.first ||
        range.last - range.first >= kMostSeeds) {
        return std::nullopt;
    }
    return range;
}

std::string SeedRange::ToString() const {
    return std::to_string(first) + ".." + std::to_string(last);
}

}  // namespace app
