#pragma once

#include "engine/core/Component.h"
#include "engine/store/RecordPart.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/OpponentList.h"
#include "game/tourney/TourneyStoredFields.h"

#include <string>

namespace engine {
class RandomStream;
}

namespace game::tourney {

// The countries of both sides of a tourney: the player's from the stored record, and the opponent
// drawn from the list, name and country from one entry. A code counts only when the table of
// assigned codes holds it (the flag font would draw any other pair as a "?" flag).
class PlayersCountriesLogic : public engine::Component {
public:
    // The country of a player whose own is not known.
    static constexpr const char* kDefaultCountryCode = "us";

    PlayersCountriesLogic(engine::RecordPart<TourneyStoredFields> record, CountryCodes codes,
                          OpponentList opponents)
        : _record(record), _codes(std::move(codes)), _opponents(std::move(opponents)) {}

    // The stored playerCountryCode as stored ("DE" stays "DE"), or "us" while none is stored.
    std::string PlayerCountryCode() const;
    // One entry of the list, each as likely, drawn from the tourney's own stream.
    OpponentEntry ChooseOpponent(engine::RandomStream& tourneyStream) const;

protected:
    // A stored playerCountryCode that is no assigned code is taken as empty (logged, the record told).
    void OnEnable() override;

private:
    engine::RecordPart<TourneyStoredFields> _record;
    CountryCodes _codes;
    OpponentList _opponents;
};

}  // namespace game::tourney
