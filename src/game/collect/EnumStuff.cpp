/*
 * Converts kinds to and from their names through one table, so both directions agree.
 */
#include "game/collect/EnumStuff.h"

#include <array>

namespace game::collect {
namespace {

// A name's position is its enum value, so the order must match. A name left out at the end would
// leave a null entry.
constexpr std::array<const char*, kStuffKinds> kNames = {
    "None",
    "CoinsAtLobby",
    "Lives",
    "Stars",
    "Hints",
    "Levels",
    "CoinsFromBundle2",
    "CoinsFromBundle5",
    "CoinsFromBundle15",
    "CoinsFromBundle50",
    "CoinsForAds",
};

}  // namespace

const char* ToString(EnumStuff stuff) {
    const auto index = static_cast<size_t>(stuff);
    // A negative value becomes a huge index and also yields "Unknown".
    return index < kNames.size() ? kNames[index] : "Unknown";
}

// Leaves out untouched when no name matches; the comparison is exact, including case.
bool FromName(std::string_view name, EnumStuff& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<EnumStuff>(i);
            return true;
        }
    }
    return false;
}

}  // namespace game::collect
