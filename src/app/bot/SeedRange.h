#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The seeds of a run of many, first to last, both played: "S..T" on the command line.
struct SeedRange {
    uint64_t first = 1;
    uint64_t last = 1;

    // "3..7", "5..5"; none for "5..2", "3", "3..", "a..b" or a range of more than kMostSeeds seeds.
    static std::optional<SeedRange> Read(std::string_view text);
    uint64_t Count() const { return last - first + 1; }
    std::string ToString() const;

    // So many worker processes one after the other are a typo, not a run anyone waits for.
    static constexpr uint64_t kMostSeeds = 1'000'000;
};

}  // namespace app
