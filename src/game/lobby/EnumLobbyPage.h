#pragma once

#include <string_view>

namespace game::lobby {

// The lobby's pages; stored in data by name or number.
enum class EnumLobbyPage { None = 0, MainMenu = 1, Shop = 2, Leaderboard = 3 };

const char* ToString(EnumLobbyPage page);
bool FromName(std::string_view name, EnumLobbyPage& out);

}  // namespace game::lobby
