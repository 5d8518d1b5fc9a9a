#pragma once

#include "game/tourney/DifficultiesForTourneysCountWon.h"
#include "game/tourney/DifficultySwapSettings.h"
#include "game/tourney/TourneyDifficultySettings.h"

#include <string>
#include <vector>

namespace engine {
class DataReader;
}

namespace game::tourney {

// The versus mode's authored values (data/tourney.json).
struct TourneySettings {
    float aiDelayAtStart = 0.0f;           // game seconds before the opponent's first step
    float aiMistakePercent = 0.0f;         // chance that a step ignores the opponent's own group
    float aiDelayRange = 0.0f;             // random extra game seconds on each step's wait
    float aiMoveItemAwayPercent = 0.0f;    // read by nothing
    float aiMoveItemToHolePercent = 0.0f;  // chance that a step takes an item
    int aiItemsPriorityRandomRange = 0;    // a step picks among this many of the best-placed items
    int aiHeightPriority = 0;              // weight of an item's height in the opponent's preference
    std::vector<std::string> opponentNames;
    std::string defaultPlayerName;
    std::vector<TourneyDifficultySettings> difficulties;  // the first is the first tourney's
    std::vector<DifficultiesForTourneysCountWon> possibleDifficulties;
    float minutesTillDifficultyRegeneration = 1.0f;  // real minutes between draws of the offer
    float delayBeforeGoingToLobby = 0.0f;            // game seconds from a tourney's end to the lobby
    float countDownDuration = 0.0f;                  // game seconds of the start countdown
    int completeLevelsForTourney = 0;                // classic levels that unlock tourneys
    int secondsAfkForOpponentItemsMatched = 2;       // real seconds of lateness that start a catch-up

    // The row of this id, first in list order, or null.
    const TourneyDifficultySettings* Row(int difficulty) const;
};

// Refuses, naming the field: no rows, a repeated row id, a swap or range id naming no row, a pace
// not above 0, negative amounts, weights, counts or times, percents outside 0-100, a regeneration
// not above 0, a catch-up lateness of 1 s or less (the check comes every second, so the opponent
// would catch up all the time), and no opponent name.
void Read(engine::DataReader& r, TourneySettings& s);
void Read(engine::DataReader& r, TourneyDifficultySettings& s);
void Read(engine::DataReader& r, DifficultySwapSettings& s);
void Read(engine::DataReader& r, DifficultiesForTourneysCountWon& s);

}  // namespace game::tourney
