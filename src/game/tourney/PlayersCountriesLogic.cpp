/*
 * Supplies the player's country from the stored record and draws an opponent from the list. A
 * stored code that is not assigned is cleared on enabling, yet reading checks it again, so a
 * record changed later still yields a usable code.
 */
#include "game/tourney/PlayersCountriesLogic.h"

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/OpponentList.h"

#include <span>

namespace game::tourney {

void PlayersCountriesLogic::OnEnable() {
    std::string& stored = _record.fields.playerCountryCode;
    // An empty code simply means unknown and is no reason for a warning.
    if (!stored.empty() && !_codes.IsAssigned(stored)) {
        // The code itself stays out of the log, as every trace of who the player is.
        engine::Log::Warning("Tourney: the record's playerCountryCode is no country's code; taken as empty");
        stored.clear();
        engine::RecordMends::Report(scene(), "playerCountryCode");
    }
}

std::string PlayersCountriesLogic::PlayerCountryCode() const {
    const std::string& stored = _record.fields.playerCountryCode;
    // IsAssigned is false for an empty code, so this covers both cases.
    return _codes.IsAssigned(stored) ? stored : kDefaultCountryCode;
}

OpponentEntry PlayersCountriesLogic::ChooseOpponent(engine::RandomStream& tourneyStream) const {
    const auto& entries = _opponents.Entries();
    if (entries.empty()) {
        // A default-constructed list has no entries to draw from; the stream is left untouched.
        return OpponentEntry{"", kDefaultCountryCode};
    }
    return tourneyStream.Element(std::span<const OpponentEntry>(entries));
}

}  // namespace game::tourney
