#pragma once

#include <string_view>

namespace game::levels {

// Stored and reported as numbers; there is no value 3.
enum class EnumLevelState { None = 0, Lobby = 1, Running = 2, LevelComplete = 4, LevelFailed = 5 };

const char* ToString(EnumLevelState state);

}  // namespace game::levels
