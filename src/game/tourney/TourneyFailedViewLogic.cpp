/*
 * Opens the lost-tourney view when the level state goes from LevelFailed to Lobby. The button
 * hides it, and so does a level that starts running while it is still up. Both paths hang on
 * subscriptions that last while the component is enabled.
 */
#include "game/tourney/TourneyFailedViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

using levels::EnumLevelState;

void TourneyFailedViewLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _tourney = scene().Find<TourneyFeature>();
    engine::ViewShade::Behind(_tourney->refs.shadeView, _tourney->refs.tourneyFailedViewRefs.view);
}

void TourneyFailedViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { TryShowView(); }));
    const auto& refs = _tourney->refs.tourneyFailedViewRefs;
    if (refs.okBtn) {
        // The view pointer is copied into the handler, so a click needs nothing from this
        // component.
        _subscriptions.push_back(refs.okBtn->OnClick.Subscribe([view = refs.view] {
            if (view) {
                view->Hide();
            }
        }));
    }
}

void TourneyFailedViewLogic::OnDisable() {
    _subscriptions.clear();
}

void TourneyFailedViewLogic::TryShowView() {
    const auto& refs = _tourney->refs.tourneyFailedViewRefs;
    if (!refs.view) {
        return;
    }
    // The previous state tells a loss from other returns to the lobby, and currentLevelVsOpponent
    // must still describe the level just played.
    if (_levels->currentLevelVsOpponent && _levels->state == EnumLevelState::Lobby &&
        _levels->prevState == EnumLevelState::LevelFailed) {
        refs.view->Show();
    } else if (_levels->state == EnumLevelState::Running && refs.view->IsShown()) {
        refs.view->Hide();
    }
}

}  // namespace game::tourney
