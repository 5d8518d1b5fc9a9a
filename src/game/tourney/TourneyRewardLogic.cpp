/*
 * Shows the prize of a won tourney in the lobby and, on a press, starts the coin flight for the
 * amount in rewardPending. The flow already credited the wallet at the win, so no wallet call is
 * made here; the shared rewardPending is read and then cleared.
 */
#include "game/tourney/TourneyRewardLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <fmt/format.h>

namespace game::tourney {

using levels::EnumLevelState;

void TourneyRewardLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _tourney = scene().Find<TourneyFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    engine::ViewShade::Behind(_tourney->refs.shadeView, _tourney->refs.tourneyRewardViewRefs.view);
}

void TourneyRewardLogic::OnEnable() {
    const auto& refs = _tourney->refs.tourneyRewardViewRefs;
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { TryShowView(); }));
    for (engine::Button* button : {refs.closeBtn, refs.getBtn}) {
        if (button) {
            _subscriptions.push_back(button->OnClick.Subscribe([this] { HideView(); }));
        }
    }
}

void TourneyRewardLogic::OnDisable() {
    _subscriptions.clear();
}

// The previous state tells a win apart from other ways into the lobby: a lost or abandoned tourney
// arrives from LevelFailed or Running and shows nothing.
void TourneyRewardLogic::TryShowView() {
    if (!_levels->currentLevelVsOpponent || _levels->state != EnumLevelState::Lobby ||
        _levels->prevState != EnumLevelState::LevelComplete) {
        return;
    }
    const auto& refs = _tourney->refs.tourneyRewardViewRefs;
    _isRewardTaken = false;
    if (refs.view) {
        refs.view->Show();
    }
    if (refs.rewardInCoinsText) {
        // Still the finished tourney's row, since the redraw at its end wrote difficultyAtPreview
        // instead.
        refs.rewardInCoinsText->text = fmt::format("{}", _tourney->difficultyInGame.rewardInCoins);
    }
}

void TourneyRewardLogic::HideView() {
    // The flag starts true, so a press before the first showing also does nothing.
    if (_isRewardTaken) {
        return;  // a second press pays nothing more
    }
    _isRewardTaken = true;
    if (auto* view = _tourney->refs.tourneyRewardViewRefs.view) {
        view->Hide();
    }
    // The coins were credited at the win; they fly to the lobby's counter now, which rises as they
    // land.
    if (_tourney->rewardPending > 0) {
        _collect->CollectStuff(collect::EnumStuff::CoinsAtLobby, _tourney->rewardPending);
    }
    _tourney->rewardPending = 0;
}

}  // namespace game::tourney
