#pragma once

#include <string_view>

namespace game::wallet {

// Why the real coin balance changed; reported with every change for analytics. Stored and reported
// as numbers.
enum class EnumCoinsItem {
    None = 0,
    Lives = 1,
    Hints = 2,
    TourneyBuyIn = 3,
    Console = 4,
    ProgressBar = 5,
    ForAdAtShop = 6,
    BundleAtShop = 7,
    NoAds = 8,
    HintsAtShop = 9,
    AdditionalTime = 10,
    TourneyReward = 11,
    StarChest = 12,
    LevelChest = 13,
    NoMorePlaces = 14,
};

const char* ToString(EnumCoinsItem item);
bool FromName(std::string_view name, EnumCoinsItem& out);

}  // namespace game::wallet
