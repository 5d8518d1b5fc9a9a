/*
 * Runs the pause button and view from two inputs: level state assignments and button clicks. Show
 * and Hide form a pair guarded by isPauseActive, so the board's tap lock, the time hold and the
 * two events change once per opening. Restart and GoToLobby change the level first and then close
 * the view through Hide. Awake must have found the hubs before OnEnable subscribes to them.
 */
#include "game/clock/PauseFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>

namespace game::clock {
namespace {

using levels::EnumLevelState;

void ShowView(engine::View* view, bool shown) {
    if (!view) {
        return;
    }
    if (shown) {
        view->Show();
    } else {
        view->Hide();
    }
}

}  // namespace

PauseFeature::PauseFeature(PauseBtnViewRefs btnRefs, PauseViewRefs viewRefs)
    : pauseBtnView(btnRefs), pauseView(viewRefs) {}

void PauseFeature::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _lives = scene().Find<wallet::LivesFeature>();
    engine::ViewShade::Behind(_levels->refs.shade, pauseView.view);
}

void PauseFeature::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    SubscribeClick(pauseBtnView.btn, &PauseFeature::Show);
    SubscribeClick(pauseView.closeBtn, &PauseFeature::Hide);
    SubscribeClick(pauseView.lobbyBtn, &PauseFeature::GoToLobby);
    SubscribeClick(pauseView.restartBtn, &PauseFeature::Restart);
}

void PauseFeature::OnDisable() {
    _subscriptions.clear();
    // The time holders belong to the runtime and outlive this scene: a relaunch must not start a new
    // scene with the game stopped by a view that no longer exists.
    ReleaseTime();
}

void PauseFeature::SubscribeClick(engine::Button* button, void (PauseFeature::*action)()) {
    if (button) {
        _subscriptions.push_back(button->OnClick.Subscribe([this, action] { (this->*action)(); }));
    }
}

bool PauseFeature::LevelRunning() const {
    return _levels->state == EnumLevelState::Running;
}

bool PauseFeature::CanPlay() const {
    return _lives->CanPlay();
}

// An empty item list gives false, as does one where every item is matched; one unmatched item in a
// running level is enough.
bool PauseFeature::CanPause() const {
    const auto& items = _items->items;
    return LevelRunning() && std::any_of(items.begin(), items.end(), [](const items::ItemRefs* i) {
               return i->state != items::EnumItemState::Matched;
           });
}

bool PauseFeature::IsButtonShown() const {
    return pauseBtnView.view && pauseBtnView.view->IsShown();
}

void PauseFeature::OnLevelStateSet() {
    if (LevelRunning() && !_levels->OnIsTutorialActive.Ask() && !_levels->currentLevelVsOpponent) {
        ShowView(pauseBtnView.view, true);
    }
    // Other states, such as a failed level, leave the button as it was; a press then does nothing,
    // since Show asks CanPause.
    if (_levels->state == EnumLevelState::Lobby) {
        ShowView(pauseBtnView.view, false);
        Hide();
    }
}

void PauseFeature::Show() {
    // A repeated call while open must stop here: going on would clear _lifeWasPaid and let one
    // opening pay twice.
    if (isPauseActive || !CanPause()) {
        return;
    }
    isPauseActive = true;
    _items->catchDisabled = true;
    _lifeWasPaid = false;
    ShowView(pauseView.view, true);
    scene().time().Hold(kTimeHolder);
    OnShown.Raise();
}

void PauseFeature::Hide() {
    if (!isPauseActive) {
        return;
    }
    // Cleared before the calls below, so a handler that calls Hide again returns at once.
    isPauseActive = false;
    _items->catchDisabled = false;
    ShowView(pauseView.view, false);
    ReleaseTime();
    OnHidden.Raise();
}

void PauseFeature::GoToLobby() {
    _levels->SetLevelState(EnumLevelState::Lobby);
    // Does nothing if the state change has already closed the view through OnLevelStateSet.
    Hide();
}

void PauseFeature::Restart() {
    if (!CanPlay()) {
        _lives->ShowGetMoreLivesView();
        return;
    }
    if (!_lifeWasPaid) {
        _lives->OnPayLife.Raise();
        _lifeWasPaid = true;
    }
    // Asked again because the payment may have changed the answer. With two lives, one is paid and
    // the level starts; with one, none is left and the view stays open, keeping _lifeWasPaid set.
    if (!CanPlay()) {
        // That was the last life: the offer opens over the view, and a restart after lives are
        // bought there starts the level without paying again.
        _lives->ShowGetMoreLivesView();
        return;
    }
    _levels->StartClassic();
    Hide();
}

void PauseFeature::ReleaseTime() {
    scene().time().Release(kTimeHolder);
}

}  // namespace game::clock
