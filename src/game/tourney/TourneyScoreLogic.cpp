/*
 * Turns match and level-state events into writes on the tourney hub, and hub events into redraws
 * of the score view. The scores, names and country codes live in the hub; the labels and flags are
 * copies that RefreshView rewrites as a whole. Awake has to find the hubs before OnEnable
 * subscribes, because the level, item and tourney pointers are used there without a null check.
 * Only the countries logic may be absent.
 */
#include "game/tourney/TourneyScoreLogic.h"

#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/PlayersCountriesLogic.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyStreams.h"

#include <fmt/format.h>

namespace game::tourney {
namespace {

void SetText(engine::Label* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

}  // namespace

void TourneyScoreLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _tourney = scene().Find<TourneyFeature>();
    _countries = scene().Find<PlayersCountriesLogic>();
}

void TourneyScoreLogic::OnEnable() {
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { CountMatch(); }));
    // Both run on each state change, but at most one acts: TryShow needs Running and TryHide needs
    // any other state. A classic level that starts running triggers neither.
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        TryShow();
        TryHide();
    }));
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] {
        if (_countries) {
            _tourney->SetPlayerCountry(_countries->PlayerCountryCode());
        }
    }));
    for (engine::Event<>* redraw :
         {&_tourney->OnScoreSet, &_tourney->OnPlayerCountrySet, &_tourney->OnOpponentNameAndCountrySet}) {
        _subscriptions.push_back(redraw->Subscribe([this] { RefreshView(); }));
    }
}

void TourneyScoreLogic::OnDisable() {
    _subscriptions.clear();
}

void TourneyScoreLogic::CountMatch() {
    // An empty set scores nobody and also skips OnMatchPointCounted.
    if (_items->lastMatchedItems.empty()) {
        return;
    }
    // Each setter raises OnScoreSet once.
    if (_items->lastMatchedItems.front()->usedByOpponent) {
        _tourney->OpponentScore(_tourney->OpponentScore() + 1);
    } else {
        _tourney->PlayerScore(_tourney->PlayerScore() + 1);
    }
    // Raised after the score is written, so the comparison includes this match. It is strict: at 4
    // to 5 the opponent is ahead, while a 5 to 5 tie gives false, which the save logic notes as a
    // win.
    _levels->OnMatchPointCounted.Raise(_tourney->PlayerScore() < _tourney->OpponentScore());
}

void TourneyScoreLogic::TryShow() {
    if (_levels->state != levels::EnumLevelState::Running || !_levels->currentLevelVsOpponent) {
        return;
    }
    _tourney->PlayerScore(0);
    _tourney->OpponentScore(0);
    if (auto* view = _tourney->refs.scoreViewRefs.view) {
        view->Show();
    }
    // The settings' names first, then the choice of name and country from one entry, which stays.
    engine::RandomStream& draws = TourneyStream(scene());
    // A plain field write that raises no event, so without a countries logic the closing
    // RefreshView is what puts this name on screen. The draw is made even when ChooseOpponent
    // replaces the name, and it moves the shared stream on before that choice.
    _tourney->opponentName = draws.Element(_tourney->settings.opponentNames);
    if (_countries) {
        // The player's country as stored now (the prompt may have come in between).
        _tourney->SetPlayerCountry(_countries->PlayerCountryCode());
        const OpponentEntry opponent = _countries->ChooseOpponent(draws);
        _tourney->SetOpponentNameAndCountry(opponent.countryCode, opponent.name);
    }
    RefreshView();
}

void TourneyScoreLogic::TryHide() {
    if (_levels->state == levels::EnumLevelState::Running) {
        return;
    }
    if (auto* view = _tourney->refs.scoreViewRefs.view) {
        view->Hide();
    }
}

void TourneyScoreLogic::RefreshView() {
    const auto& refs = _tourney->refs.scoreViewRefs;
    SetText(refs.playerScoreText, fmt::format("{}", _tourney->PlayerScore()));
    SetText(refs.opponentScoreText, fmt::format("{}", _tourney->OpponentScore()));
    SetText(refs.opponentNameText, _tourney->opponentName);
    // An empty name shows the default one, while the hub's own field stays empty.
    SetText(refs.playerNameText,
            _tourney->playerName.empty() ? _tourney->settings.defaultPlayerName : _tourney->playerName);
    if (refs.playerCountryFlagImage) {
        refs.playerCountryFlagImage->countryCode = _tourney->playerCountryCode;
    }
    if (refs.opponentCountryFlagImage) {
        refs.opponentCountryFlagImage->countryCode = _tourney->opponentCountryCode;
    }
}

}  // namespace game::tourney
