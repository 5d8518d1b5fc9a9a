/*
 * Supplies both sides' names and countries by simple rules: a stored country code wins over "us",
 * and the opponent's name is drawn from the settings with the caller's random stream.
 */
#include "game/tourney/TourneyNamesStandIn.h"

#include "engine/core/RandomStream.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

std::string TourneyNamesStandIn::PlayerCountryCode() const {
    return _tourney.playerCountryCode.empty() ? "us" : _tourney.playerCountryCode;
}

TourneyNamesStandIn::Opponent TourneyNamesStandIn::ChooseOpponent(engine::RandomStream& tourneyStream) const {
    // The data check keeps opponentNames non-empty.
    return {tourneyStream.Element(_tourney.settings.opponentNames), "us"};
}

}  // namespace game::tourney
