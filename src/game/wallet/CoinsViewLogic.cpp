#include "game/wallet/CoinsViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::wallet {

void CoinsViewLogic::Awake() {
    _coins = scene().Find<CoinsFeature>();
    _lives = scene().Find<LivesFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void CoinsViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        Redraw();
        // Out of the lobby at once: raised, the counter would show over the level, which has its own.
        if (_levels->state != levels::EnumLevelState::Lobby) {
            ++_layerChanges;
            LowerLayer();
        }
    }));
    _subscriptions.push_back(_coins->OnVisibleCoinsSet.Subscribe([this] { Redraw(); }));
    _subscriptions.push_back(_lives->OnShowGetMoreLivesView.Subscribe([this] { RaiseLayer(); }));
    _subscriptions.push_back(_lives->OnHideGetMoreLivesView.Subscribe([this] { LowerLayerLater(); }));
    if (auto* plus = _coins->coinsViewRefs.btn) {
        _subscriptions.push_back(plus->OnClick.Subscribe([this] {
            if (_levels->state == levels::EnumLevelState::Lobby) {
                _coins->OnOpenShop.Raise();
            }
        }));
    }
    Redraw();
}

void CoinsViewLogic::OnDisable() {
    _subscriptions.clear();
    LowerLayer();
}

void CoinsViewLogic::Redraw() {
    if (auto* text = _coins->coinsViewRefs.coinsCountText) {
        text->text = fmt::format("{}", _coins->coinsVisible);
    }
}

void CoinsViewLogic::RaiseLayer() {
    ++_layerChanges;
    // The counter is the lobby's: lifted out of the hidden lobby it would show over a level's offer
    // beside the level's own counter, with a plus that does nothing there.
    if (_levels->state != levels::EnumLevelState::Lobby) {
        return;
    }
    auto* counter = _coins->coinsViewRefs.canvas;
    auto* raised = _coins->coinsViewRefs.raisedLayer;
    if (!counter || !raised || counter->Parent() == raised) {
        return;
    }
    _normalLayer = counter->Parent();
    counter->SetParent(raised);
}

void CoinsViewLogic::LowerLayerLater() {
    const int change = ++_layerChanges;
    DelayedCall(kLowerDelay, [this, change] {
        if (change == _layerChanges) {
            LowerLayer();
        }
    });
}

void CoinsViewLogic::LowerLayer() {
    auto* counter = _coins->coinsViewRefs.canvas;
    if (counter && _normalLayer && counter->Parent() != _normalLayer) {
        counter->SetParent(_normalLayer);
    }
}

}  // namespace game::wallet
