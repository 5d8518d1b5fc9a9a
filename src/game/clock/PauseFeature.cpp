#include "game/clock/PauseFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/offers/Shade.h"

namespace game::clock {
namespace {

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

PauseFeature::PauseFeature(PauseLink link, PauseBtnViewRefs btnRefs, PauseViewRefs viewRefs)
    : pauseBtnView(btnRefs), pauseView(viewRefs), _link(std::move(link)) {}

void PauseFeature::Awake() {
    offers::Shade::Behind(_link.shade, pauseView.view);
}

void PauseFeature::OnEnable() {
    if (_link.levelStateSet) {
        _subscriptions.push_back(_link.levelStateSet->Subscribe([this] { OnLevelStateSet(); }));
    }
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

bool PauseFeature::CanPause() const {
    return _link.LevelRunning() && _link.HasUnmatchedItem();
}

bool PauseFeature::IsButtonShown() const {
    return pauseBtnView.view && pauseBtnView.view->IsShown();
}

void PauseFeature::OnLevelStateSet() {
    if (_link.LevelRunning() && !_link.TutorialActive() && !_link.CurrentLevelVsOpponent()) {
        ShowView(pauseBtnView.view, true);
    }
    if (_link.InLobby()) {
        ShowView(pauseBtnView.view, false);
        Hide();
    }
}

void PauseFeature::Show() {
    if (isPauseActive || !CanPause()) {
        return;
    }
    isPauseActive = true;
    _link.SetCatchDisabled(true);
    _lifeWasPaid = false;
    ShowView(pauseView.view, true);
    scene().time().Hold(kTimeHolder);
    OnShown.Raise();
}

void PauseFeature::Hide() {
    if (!isPauseActive) {
        return;
    }
    isPauseActive = false;
    _link.SetCatchDisabled(false);
    ShowView(pauseView.view, false);
    ReleaseTime();
    OnHidden.Raise();
}

void PauseFeature::GoToLobby() {
    _link.GoToLobby();
    Hide();
}

void PauseFeature::Restart() {
    if (!_link.CanPlay()) {
        _link.ShowGetMoreLivesView();
        return;
    }
    if (!_lifeWasPaid) {
        _link.PayLife();
        _lifeWasPaid = true;
    }
    if (!_link.CanPlay()) {
        // That was the last life: the offer opens over the view, and a restart after lives are
        // bought there starts the level without paying again.
        _link.ShowGetMoreLivesView();
        return;
    }
    _link.StartClassic();
    Hide();
}

void PauseFeature::ReleaseTime() {
    scene().time().Release(kTimeHolder);
}

}  // namespace game::clock
