#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/tourney/PlayerNameViewRefs.h"
#include "game/tourney/TourneyStoredFields.h"

#include <functional>
#include <string>
#include <vector>

namespace game::tourney {

class PlayersCountriesLogic;

// The prompt that asks a player for the name the tourney shows, while none is stored. Its input
// takes only what can be shown (PlayerNameText) as it is typed, at most PlayerNameText's length (or
// the input's own characterLimit when that is shorter). Each of its buttons (OK, cancel, the cross)
// and Return in the input close it and take the typed text, cleaned, as the name: a text with
// nothing left leaves the name empty, so the prompt comes again at the next tourney. A taken name
// goes into the stored record at once (a save request). The stored name is cleaned alike when the
// logic is enabled (logged without the name, the record told). Testers open it with the console's
// "playerName".
class PlayerNameViewLogic : public engine::Component {
public:
    PlayerNameViewLogic(PlayerNameViewRefs refs, engine::RecordPart<TourneyStoredFields> record)
        : _refs(refs), _record(record) {}

    // No name is stored yet.
    bool NameNeeded() const;
    // Shows the prompt (the typed text is kept from an earlier opening, else the stored name stands
    // in it) with the player's flag and
    // the keyboard in its input; onConfirmed runs once it closes by any of its ways, after the name was
    // taken. Nothing happens while it is open already.
    void Open(std::function<void()> onConfirmed);
    bool IsOpen() const { return _open; }
    // The most characters the prompt takes.
    std::size_t MostCharacters() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
    void KeepDrawable(const std::string& typed);
    void CleanStoredName();

    PlayerNameViewRefs _refs;
    const PlayersCountriesLogic* _countries = nullptr;
    engine::RecordPart<TourneyStoredFields> _record;
    std::function<void()> _onConfirmed;
    bool _open = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
