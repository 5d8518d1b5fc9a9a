#pragma once

#include <string_view>

namespace game::tourney {

// How the current or last tourney was paid. Reported as numbers.
enum class EnumTourneyPriceType {
    None = 0,
    Free = 1,
    Coins = 2,
    Ad = 3,
};

const char* ToString(EnumTourneyPriceType type);
bool FromName(std::string_view name, EnumTourneyPriceType& out);

}  // namespace game::tourney
