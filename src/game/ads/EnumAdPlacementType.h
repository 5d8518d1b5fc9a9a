#pragma once

#include <string_view>

namespace game::ads {

enum class EnumAdPlacementType {
    None = 0,
    Hints = 1,
    Lives = 2,
    Time = 3,
    Match = 4,
    StartLevel = 5,
    PauseHidden = 6,
    GetMoreHintsHidden = 7,
    Banner = 8,
    StarsMultiply = 9,
    AdditionalCoins = 10,
    Tourney = 11,
    ProgressBarReward = 12,
    LevelComplete = 13,
    GameStart = 14,
    NoMorePlaces = 15,
    AdditionalPlace = 16,
};

const char* ToString(EnumAdPlacementType placement);
bool FromName(std::string_view name, EnumAdPlacementType& out);
// The value is one of the placements above (a stored or authored integer may be any number).
bool IsKnown(EnumAdPlacementType placement);

}  // namespace game::ads
