/*
 * Shows the top menu's view when the level state becomes Lobby and hides it on a change to another
 * state; enabling alone changes nothing, and a menu without a view is passed over.
 */
#include "game/lobby/TopMenuViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/lobby/LobbyFeature.h"

namespace game::lobby {

void TopMenuViewLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _lobby = scene().Find<LobbyFeature>();
}

void TopMenuViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        auto* view = _lobby->topMenuViewRefs.view;
        if (!view) {
            return;
        }
        if (_levels->state == levels::EnumLevelState::Lobby) {
            view->Show();
        } else {
            view->Hide();
        }
    }));
}

void TopMenuViewLogic::OnDisable() {
    _subscriptions.clear();
}

}  // namespace game::lobby
