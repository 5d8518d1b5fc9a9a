#pragma once

#include <vector>

namespace game::tourney {

// The difficulty ids allowed while the tourneys won lie in [wonFrom, wonTo] (both ends included).
struct DifficultiesForTourneysCountWon {
    int wonFrom = 0;
    int wonTo = 0;
    std::vector<int> possibleDifficulties;
    bool hasPossibleDifficulties = false;  // an absent list allows every row
};

}  // namespace game::tourney
