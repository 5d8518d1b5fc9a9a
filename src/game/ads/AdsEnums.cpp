/*
 * Converts the ad enums to and from their names. Two tables indexed by enumerator value serve both
 * directions: NameOf indexes them, FindName searches them, and the public overloads only pick the
 * table. IsKnown takes its range from the placement table as well.
 */
#include "game/ads/EnumAdPlacementType.h"
#include "game/ads/EnumAdType.h"

#include <array>

namespace game::ads {
namespace {

// Position is meaning here: each name must sit at the index equal to its enumerator's value. The
// sizes must also match the number of names, since a spare slot would hold a null pointer that
// FindName would compare against.
constexpr std::array<const char*, 3> kTypeNames = {"None", "Rewarded", "Interstitial"};
constexpr std::array<const char*, 17> kPlacementNames = {"None",
                                                         "Hints",
                                                         "Lives",
                                                         "Time",
                                                         "Match",
                                                         "StartLevel",
                                                         "PauseHidden",
                                                         "GetMoreHintsHidden",
                                                         "Banner",
                                                         "StarsMultiply",
                                                         "AdditionalCoins",
                                                         "Tourney",
                                                         "ProgressBarReward",
                                                         "LevelComplete",
                                                         "GameStart",
                                                         "NoMorePlaces",
                                                         "AdditionalPlace"};

// The match is exact and case-sensitive: "Rewarded" gives value 1, "rewarded" gives false. On
// failure out keeps its old value.
template <class E, size_t N>
bool FindName(const std::array<const char*, N>& names, std::string_view name, E& out) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <class E, size_t N>
const char* NameOf(const std::array<const char*, N>& names, E value) {
    // A negative value turns into a huge size_t, so the one comparison below catches both ends of
    // the range. FindName does not accept "Unknown" back.
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? names[index] : "Unknown";
}

}  // namespace

const char* ToString(EnumAdType type) {
    return NameOf(kTypeNames, type);
}

bool FromName(std::string_view name, EnumAdType& out) {
    return FindName(kTypeNames, name, out);
}

const char* ToString(EnumAdPlacementType placement) {
    return NameOf(kPlacementNames, placement);
}

bool FromName(std::string_view name, EnumAdPlacementType& out) {
    return FindName(kPlacementNames, name, out);
}

// True for 0 to 16, which includes None; a caller that needs a real placement must rule None out
// itself. It guards against values cast from plain integers.
bool IsKnown(EnumAdPlacementType placement) {
    const auto value = static_cast<int>(placement);
    return value >= 0 && value < static_cast<int>(kPlacementNames.size());
}

}  // namespace game::ads
