/*
 * Holds the versus mode's shared data and announces each write made through a setter, assigning
 * first so that a listener reading back sees the new value.
 */
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

TourneyFeature::TourneyFeature(TourneySettings settings_, TourneyRefs refs_)
    : settings(std::move(settings_)), refs(std::move(refs_)) {}

void TourneyFeature::SetPlayerCountry(const std::string& code) {
    playerCountryCode = code;
    OnPlayerCountrySet.Raise();
}

// One event after both writes, so no listener sees the new country with the old name.
void TourneyFeature::SetOpponentNameAndCountry(const std::string& code, const std::string& name) {
    opponentCountryCode = code;
    opponentName = name;
    OnOpponentNameAndCountrySet.Raise();
}

void TourneyFeature::SetPlayerNameViewActive(bool active) {
    playerNameViewActive = active;
    OnPlayerNameViewActiveSet.Raise();
}

// Both scores share one event without a value, so listeners read the scores back themselves.
void TourneyFeature::PlayerScore(int score) {
    _playerScore = score;
    OnScoreSet.Raise();
}

void TourneyFeature::OpponentScore(int score) {
    _opponentScore = score;
    OnScoreSet.Raise();
}

}  // namespace game::tourney
