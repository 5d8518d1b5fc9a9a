#pragma once

#include <string_view>

namespace game::collect {

// What flies to a counter: coins to the lobby's coin counter, lives to its lives counter, stars and
// levels to the chests, hints to the hint button, and the shop's coins of each sale.
enum class EnumStuff {
    None = 0,
    CoinsAtLobby = 1,
    Lives = 2,
    Stars = 3,
    Hints = 4,
    Levels = 5,
    CoinsFromBundle2 = 6,
    CoinsFromBundle5 = 7,
    CoinsFromBundle15 = 8,
    CoinsFromBundle50 = 9,
    CoinsForAds = 10,
};

constexpr int kStuffKinds = 11;

const char* ToString(EnumStuff stuff);
bool FromName(std::string_view name, EnumStuff& out);

}  // namespace game::collect
