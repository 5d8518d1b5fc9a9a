#pragma once

#include <string>

namespace game::tourney {

// The versus mode's fields of the stored record, with the player's name and country.
struct TourneyStoredFields {
    std::string playerName;
    int tourneysCountPlayed = 0;
    int tourneysCountWon = 0;
    std::string playerCountryCode;
    int lastTourneyDifficulty = 0;
    bool lastTourneyWon = false;

    template <class V>
    void VisitFields(V& v) {
        v("playerName", playerName);
        v("tourneysCountPlayed", tourneysCountPlayed);
        v("tourneysCountWon", tourneysCountWon);
        v("playerCountryCode", playerCountryCode);
        v("lastTourneyDifficulty", lastTourneyDifficulty);
        v("lastTourneyWon", lastTourneyWon);
    }
};

}  // namespace game::tourney
