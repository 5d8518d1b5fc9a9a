/*
 * Stores a side's score before raising the event both sides share, so handlers read the new value.
 */
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

void TourneyFeature::PlayerScore(int score) {
    _playerScore = score;
    OnScoreSet.Raise();
}

void TourneyFeature::OpponentScore(int score) {
    _opponentScore = score;
    OnScoreSet.Raise();
}

}  // namespace game::tourney
