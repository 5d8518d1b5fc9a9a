/*
 * Turns a level failure into either the restart-or-home view or, with the tray full, a delayed
 * move to the lobby. isViewActive ties the view to the hold on game time: Show takes both, Hide
 * gives both back, and each returns early when there is nothing to change. The buttons and the
 * state handler can therefore both ask for a close.
 */
#include "game/board/LevelFailedViewFeature.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>

namespace game::levels {

namespace {
constexpr float kHomeDelayAfterFullTray = 0.1f;
}

void LevelFailedViewFeature::Awake() {
    _levels = scene().Find<LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    engine::ViewShade::Behind(_shade, view.view);
}

void LevelFailedViewFeature::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    if (view.lobbyBtn) {
        _subscriptions.push_back(view.lobbyBtn->OnClick.Subscribe([this] { OnHomeClicked(); }));
    }
    if (view.restartBtn) {
        _subscriptions.push_back(view.restartBtn->OnClick.Subscribe([this] { OnRestartClicked(); }));
    }
}

void LevelFailedViewFeature::OnDisable() {
    _subscriptions.clear();
    if (isViewActive) {
        scene().time().Release(kTimeHolder);
    }
}

void LevelFailedViewFeature::OnLevelStateSet() {
    switch (_levels->state) {
        case EnumLevelState::LevelFailed:
            OnLevelFailed();
            break;
        case EnumLevelState::Lobby:
            // Every way into the lobby closes the view, the short-of-coins offer's from LevelFailed
            // included: left open it would keep the game's time stopped under the lobby.
            Hide();
            break;
        default:
            break;
    }
}

void LevelFailedViewFeature::OnLevelFailed() {
    const auto placed =
        std::count_if(_items->items.begin(), _items->items.end(),
                      [](const items::ItemRefs* i) { return i->state == items::EnumItemState::Placed; });
    // Closed places do not count: with 7 places, 1 of them closed, 6 placed items are a full tray
    // and skip the view, while 5 open it.
    if (static_cast<size_t>(placed) != _levels->OpenedPlaces().size()) {
        Show();
        return;
    }
    // A full tray: the player declined the tray-full offer, which restores the time as it closes.
    DelayedCall(kHomeDelayAfterFullTray, [this] {
        // The state may have changed during the delay; a level started meanwhile must not be sent
        // to the lobby.
        if (_levels->state == EnumLevelState::LevelFailed) {
            _levels->SetLevelState(EnumLevelState::Lobby);
        }
    });
}

void LevelFailedViewFeature::Show() {
    if (isViewActive) {
        return;
    }
    isViewActive = true;
    if (view.view) {
        view.view->Show();
    }
    scene().time().Hold(kTimeHolder);
}

void LevelFailedViewFeature::Hide() {
    if (!isViewActive) {
        return;
    }
    isViewActive = false;
    if (view.view) {
        view.view->Hide();
    }
    scene().time().Release(kTimeHolder);
}

void LevelFailedViewFeature::OnHomeClicked() {
    if (!isViewActive) {
        return;
    }
    // The Lobby case of OnLevelStateSet closes the view too; whichever Hide comes second finds
    // isViewActive false and does nothing.
    _levels->SetLevelState(EnumLevelState::Lobby);
    Hide();
}

void LevelFailedViewFeature::OnRestartClicked() {
    if (!isViewActive) {
        return;
    }
    // Returning here keeps the view open and game time held while the offer is answered.
    if (_levels->OnIsOutOfLives.Ask()) {
        OnRestartWithoutLife.Raise();
        return;
    }
    // The failure paid its life already: the restart costs none.
    _levels->StartClassic();
    // OnLevelStateSet ignores Running, so this call is what closes the view and releases game time
    // on a restart.
    Hide();
}

}  // namespace game::levels
