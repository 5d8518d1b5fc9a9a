#pragma once

namespace game::tourney {

// One candidate for the difficulty offered after a tourney: a row id and its weight in the draw (the
// weights of a list need not add up to 100).
struct DifficultySwapSettings {
    int difficulty = 0;
    float chanceInPercent = 0.0f;
};

}  // namespace game::tourney
