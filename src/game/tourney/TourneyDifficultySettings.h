#pragma once

#include "game/tourney/DifficultySwapSettings.h"

#include <vector>

namespace game::tourney {

// One difficulty row: the price, the prize, the opponent's pace and the candidates for the next
// tourney after a win or a loss. Rows are found by `difficulty`, never by position, and held as
// copies (an entry view keeps the row it showed).
struct TourneyDifficultySettings {
    int difficulty = 0;
    int costInCoins = 0;
    int rewardInCoins = 0;
    int opponentPairsInMinute = 0;  // above 0 in every authored row
    std::vector<DifficultySwapSettings> swapChancesWhenWon;
    std::vector<DifficultySwapSettings> swapChancesWhenLost;
};

}  // namespace game::tourney
