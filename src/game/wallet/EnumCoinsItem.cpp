/*
 * Converts between a reason and its name through one table indexed by the enum's number.
 */
#include "game/wallet/EnumCoinsItem.h"

#include <array>

namespace game::wallet {
namespace {

// The order must follow the enum's values: index 12 is StarChest.
constexpr std::array<const char*, 15> kNames = {
    "None",           "Lives",         "Hints",        "TourneyBuyIn", "Console",
    "ProgressBar",    "ForAdAtShop",   "BundleAtShop", "NoAds",        "HintsAtShop",
    "AdditionalTime", "TourneyReward", "StarChest",    "LevelChest",   "NoMorePlaces",
};

}  // namespace

const char* ToString(EnumCoinsItem item) {
    // A negative value becomes a huge index, so it also gives "Unknown".
    const auto index = static_cast<size_t>(item);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

bool FromName(std::string_view name, EnumCoinsItem& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<EnumCoinsItem>(i);
            return true;
        }
    }
    // Without an exact, case-sensitive match, out keeps its old value.
    return false;
}

}  // namespace game::wallet
