/*
 * Drives the bottom menu from two hubs: the level state decides whether it is on screen, and the
 * lobby's current page decides how its buttons look. A tap does not redraw anything itself; it
 * calls SetPage, whose OnPageSet event leads back to Redraw. That way a page chosen by other code
 * is drawn by the same path.
 */
#include "game/lobby/BottomMenuViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/lobby/LobbyFeature.h"

namespace game::lobby {

void BottomMenuViewLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _lobby = scene().Find<LobbyFeature>();
}

void BottomMenuViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { _lobby->SetPage(EnumLobbyPage::MainMenu); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_lobby->OnPageSet.Subscribe([this] { Redraw(); }));
    for (const BottomMenuBtnRefs& button : _lobby->bottomMenuViewRefs.btns) {
        if (button.btn) {
            // The lambda outlives this loop, so it captures its own copy of the page and not the
            // loop's reference.
            const EnumLobbyPage page = button.page;
            _subscriptions.push_back(button.btn->OnClick.Subscribe([this, page] { _lobby->SetPage(page); }));
        }
    }
}

void BottomMenuViewLogic::OnDisable() {
    _subscriptions.clear();
}

void BottomMenuViewLogic::OnLevelStateSet() {
    auto* view = _lobby->bottomMenuViewRefs.view;
    if (!view) {
        return;
    }
    if (_levels->state == levels::EnumLevelState::Lobby) {
        view->Show();
        Redraw();
    } else {
        view->Hide();
    }
}

void BottomMenuViewLogic::Redraw() {
    const EnumLobbyPage current = _lobby->currentPage;
    const auto& s = _lobby->settings;
    auto& tweens = scene().Tweens();
    for (const BottomMenuBtnRefs& button : _lobby->bottomMenuViewRefs.btns) {
        const bool selected = button.page == current;
        // _lastPage serves only to tell whether a page has been drawn before. At start-up it is
        // None, so MainMenu appears without a punch; a later switch to Shop punches Shop's icon,
        // and tapping Shop again punches it once more.
        if (selected && _lastPage != EnumLobbyPage::None && button.boldIcon) {
            engine::Transform& icon = button.boldIcon->transform();
            // Ends the icon's running punch first, so quick taps do not leave two tweens working
            // on one scale.
            tweens.Kill(&icon, true);
            engine::DoPunchScale(tweens, icon, glm::vec3(s.bottomMenuIconPunchPower),
                                 s.bottomMenuIconPunchTime, 10, 1.0f)
                .SetUpdate(true);
        }
        // Missing parts are skipped. The exclamation mark is switched off on each redraw, so code
        // that raises it has to do so after the redraw.
        for (auto [object, shown] :
             {std::pair{button.text, selected}, std::pair{button.boldIcon, selected},
              std::pair{button.normalIcon, !selected}, std::pair{button.exclamationMark, false}}) {
            if (object) {
                object->SetActive(shown);
            }
        }
    }
    _lastPage = current;
}

}  // namespace game::lobby
