#include "game/lobby/LobbyLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

namespace game::lobby {

using levels::EnumLevelState;

void LobbyLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _lobby = scene().Find<LobbyFeature>();
    _tutorial = scene().Find<TutorialFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _lives = scene().Find<wallet::LivesFeature>();
}

void LobbyLogic::OnEnable() {
    // The board asks; it does not include the lobby, which reads the board.
    _subscriptions.push_back(
        _levels->OnIsTutorialActive.SetHandler([this] { return _tutorial->isTutorialActive; }));
    // Before the lobby's own handlers of a page change.
    _subscriptions.push_back(_lobby->OnPageSet.Subscribe([this] {
        if (_lobby->currentPage == EnumLobbyPage::Shop) {
            _lives->HideGetMoreLivesView();
        }
    }));
    _subscriptions.push_back(_coins->OnOpenShop.Subscribe([this] { _lobby->SetPage(EnumLobbyPage::Shop); }));
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { OnInit(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] {
        if (auto* view = _lobby->lobbyRefs.view) {
            view->Hide();
        }
    }));
    if (auto* button = _lobby->lobbyRefs.startLevelBtn) {
        _subscriptions.push_back(button->OnClick.Subscribe([this] { OnStartLevelClicked(); }));
    }
}

void LobbyLogic::OnDisable() {
    _subscriptions.clear();
}

void LobbyLogic::OnInit() {
    if (_levels->completeLevelsCount > 0) {
        _levels->SetLevelState(EnumLevelState::Lobby);
        return;
    }
    // A new player never sees the lobby before the first level ends: the tutorial runs that level,
    // and without it the level starts here.
    if (!_tutorial->isTutorialActive && _levels->state == EnumLevelState::None) {
        StartOrContinue();
    }
}

void LobbyLogic::OnLevelStateSet() {
    auto* view = _lobby->lobbyRefs.view;
    if (!view) {
        return;
    }
    if (_levels->state == EnumLevelState::Lobby) {
        view->Show();
        RefreshStartLevelText();
    } else {
        view->Hide();
    }
}

void LobbyLogic::RefreshStartLevelText() {
    // A saved level that no rebuild can play would "Continue" into a level that never ends.
    _levels->DropUnusableSavedEntries();
    if (auto* text = _lobby->lobbyRefs.startLevelText) {
        text->text = _levels->CanRebuildSavedLevel() ? "Continue" : "Next Level";
    }
}

void LobbyLogic::OnStartLevelClicked() {
    if (_levels->state != EnumLevelState::Lobby) {
        return;
    }
    if (_levels->OnIsOutOfLives.Ask()) {
        _lives->ShowGetMoreLivesView();
        return;
    }
    StartOrContinue();
}

void LobbyLogic::StartOrContinue() {
    if (_levels->CanRebuildSavedLevel()) {
        _levels->ContinueClassic();
    } else {
        _levels->StartClassic();
    }
}

}  // namespace game::lobby
