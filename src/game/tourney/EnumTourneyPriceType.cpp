/*
 * Turns price types into names and back through one array.
 */
#include "game/tourney/EnumTourneyPriceType.h"

#include <array>

namespace game::tourney {
namespace {

// The index is the enum's number, so the order here must follow the enum.
constexpr std::array<const char*, 4> kNames = {"None", "Free", "Coins", "Ad"};

}  // namespace

const char* ToString(EnumTourneyPriceType type) {
    const auto index = static_cast<size_t>(type);
    // A negative value becomes a huge size_t, so this one bound catches it too.
    return index < kNames.size() ? kNames[index] : "Unknown";
}

bool FromName(std::string_view name, EnumTourneyPriceType& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<EnumTourneyPriceType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace game::tourney
