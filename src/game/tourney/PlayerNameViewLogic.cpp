/*
 * Runs the prompt that asks for the player's name. Opening it stores a callback and fills the
 * input; typing passes through a filter; each way of closing goes through Close, which cleans the
 * text, saves it if it changed and then runs the callback. The _open flag makes a second Open or
 * Close do nothing. The stored name is cleaned by the same rules on enabling, before any handler
 * is subscribed.
 */
#include "game/tourney/PlayerNameViewLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/DebugConsole.h"
#include "engine/store/RecordMends.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/tourney/PlayerNameText.h"
#include "game/tourney/PlayersCountriesLogic.h"

namespace game::tourney {
namespace {

constexpr const char* kConsoleWord = "playerName";

}  // namespace

std::size_t PlayerNameViewLogic::MostCharacters() const {
    // A limit of 10 gives 10, one of 40 gives 16, and zero or less counts as no limit and gives
    // 16. Awake writes the result back into the input, and later calls then return the same
    // number.
    const int own = _refs.inputField->characterLimit;
    return own > 0 ? std::min(PlayerNameText::kMostCharacters, static_cast<std::size_t>(own))
                   : PlayerNameText::kMostCharacters;
}

void PlayerNameViewLogic::Awake() {
    _countries = scene().Find<PlayersCountriesLogic>();
    // The input stops at the name's length too, so the person sees where the name ends.
    _refs.inputField->characterLimit = static_cast<int>(MostCharacters());
    engine::ViewShade::Behind(_refs.shade, _refs.view);
}

void PlayerNameViewLogic::OnEnable() {
    CleanStoredName();
    for (engine::Button* button : {_refs.closeBtn, _refs.cancelBtn, _refs.okBtn}) {
        _subscriptions.push_back(button->OnClick.Subscribe([this] { Close(); }));
    }
    _subscriptions.push_back(_refs.inputField->OnValueChanged.Subscribe(
        [this](const std::string& typed) { KeepDrawable(typed); }));
    _subscriptions.push_back(_refs.inputField->OnEndEdit.Subscribe([this](const std::string&) {
        // Editing can end without Return, for instance when the input loses focus, and that must
        // not close the prompt.
        if (_open && scene().input().GetKeyDown(engine::Key::Return)) {
            Close();
        }
    }));
    if (auto* console = scene().runtime().console) {
        console->Register(kConsoleWord, 0, "Opens the player-name prompt, as the first tourney does.",
                          [this](const std::vector<int>&) {
                              // An empty callback: Close then takes the name and has nothing more
                              // to run.
                              Open({});
                              return std::string("The player-name prompt is open.");
                          });
    }
}

void PlayerNameViewLogic::OnDisable() {
    _subscriptions.clear();
    // The registered function holds this, so the word has to go when the logic is disabled.
    if (auto* console = scene().runtime().console) {
        console->Unregister(kConsoleWord);
    }
}

bool PlayerNameViewLogic::NameNeeded() const {
    return _record.fields.playerName.empty();
}

void PlayerNameViewLogic::Open(std::function<void()> onConfirmed) {
    if (_open) {
        return;
    }
    _open = true;
    _onConfirmed = std::move(onConfirmed);
    // _countries is null when the scene had no PlayersCountriesLogic at Awake; the default flag is
    // shown then.
    _refs.flag->countryCode =
        _countries ? _countries->PlayerCountryCode() : PlayersCountriesLogic::kDefaultCountryCode;
    if (_refs.inputField->text.empty()) {
        // Opened again with a name taken (by a tester): the name to change.
        _refs.inputField->SetText(_record.fields.playerName);
    }
    _refs.view->Show();
    _refs.inputField->Focus();
}

void PlayerNameViewLogic::Close() {
    if (!_open) {
        return;
    }
    // Cleared before anything else, so an event raised while the view hides cannot enter Close
    // again.
    _open = false;
    _refs.view->Hide();
    const std::string name =
        PlayerNameText::Clean(_refs.inputField->text, *scene().runtime().glyphs, MostCharacters());
    // An unchanged name asks for no save. A name cleaned down to nothing is stored as empty, and
    // NameNeeded stays true.
    if (name != _record.fields.playerName) {
        _record.fields.playerName = name;
        _record.requestSave.Raise();
    }
    // The callback is moved out and the member reset before the call, so it may open the prompt
    // again with a new callback without that one being wiped afterwards.
    if (auto confirmed = std::move(_onConfirmed)) {
        _onConfirmed = nullptr;
        confirmed();
    }
}

void PlayerNameViewLogic::KeepDrawable(const std::string& typed) {
    const std::string shown = PlayerNameText::Drawable(typed, *scene().runtime().glyphs);
    // Writes back only on a difference. Filtering text that is already filtered changes nothing,
    // so a change event from SetText would end here.
    if (shown != typed) {
        _refs.inputField->SetText(shown);
    }
}

void PlayerNameViewLogic::CleanStoredName() {
    std::string& stored = _record.fields.playerName;
    const std::string clean = PlayerNameText::Clean(stored, *scene().runtime().glyphs, MostCharacters());
    if (clean != stored) {
        // The name itself stays out of the log, as every trace of who the player is.
        engine::Log::Warning(
            "Tourney: the record's playerName held characters that cannot be shown or was too long; cleaned");
        stored = clean;
        engine::RecordMends::Report(scene(), "playerName");
    }
}

}  // namespace game::tourney
