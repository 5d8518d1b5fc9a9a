#pragma once

#include "engine/store/RecordPart.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/OpponentList.h"
#include "game/tourney/TourneyStoredFields.h"

#include <string>

namespace engine {
class Scene;
}

namespace game::tourney {

// What the names and flags of the tourney are built from: the table of country codes, the
// opponents, the UI the name prompt is bound in, and the tourney's part of the stored record (the
// player's name and country).
struct NamesAndFlagsInstall {
    const CountryCodes& countryCodes;
    const OpponentList& opponents;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<TourneyStoredFields> record;
};

// Installs the tourney's names and flags on an object of their own, in the order their handlers run:
//   PlayersCountriesLogic  the player's country (the record), the opponent's draw
//   PlayerNameViewLogic    the prompt's buttons and input
// Both mend the record's name and country when enabled. Throws engine::DataError naming the file and
// line of an opponent's name the UI's fonts (the runtime's glyphs) cannot show, and naming a missing
// ref of the prompt.
class NamesAndFlags {
public:
    static constexpr const char* kPromptPath = "Canvas/PlayerNameView";

    static void Install(engine::Scene& scene, const NamesAndFlagsInstall& in);
};

}  // namespace game::tourney
