/*
 * Joins the level complete view to the stars claim, answering the view from starsEnabled and
 * showing it on the claim event.
 */
#include "game/stars/ClaimedStarsCompleteViewLogic.h"

#include "engine/core/Scene.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

namespace game::stars {

void ClaimedStarsCompleteViewLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _view = scene().Find<levels::LevelCompleteViewFeature>();
}

void ClaimedStarsCompleteViewLogic::OnEnable() {
    // Without the view there is nothing to answer or show, so no subscription is made.
    if (!_view) {
        return;
    }
    _subscriptions.push_back(_view->OnGetStarsEnabled.SetHandler([this] { return _stars->starsEnabled; }));
    _subscriptions.push_back(_stars->OnStarsToClaimSet.Subscribe([this] {
        // A claim raised in a level against an opponent does not open the view from here.
        if (_levels->state == levels::EnumLevelState::LevelComplete && !_levels->currentLevelVsOpponent) {
            _view->Show();
        }
    }));
}

void ClaimedStarsCompleteViewLogic::OnDisable() {
    _subscriptions.clear();
}

}  // namespace game::stars
