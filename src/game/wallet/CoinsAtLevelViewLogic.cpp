/*
 * Shows or hides a level's coin counter by working out afresh whether an offer is open, instead of
 * tracking each opening and closing. The subscribed events lead to Refresh, which sets the view's
 * visibility and then its amount. A change of the visible coins goes straight to RedrawAmount and
 * leaves visibility alone. Update covers the hints offer, which is polled.
 */
#include "game/wallet/CoinsAtLevelViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::wallet {

void CoinsAtLevelViewLogic::Awake() {
    _coins = scene().Find<CoinsFeature>();
    _lives = scene().Find<LivesFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void CoinsAtLevelViewLogic::OnEnable() {
    const auto refresh = [this] { Refresh(); };
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe(refresh));
    _subscriptions.push_back(_levels->OnIsNoFreePlacesViewActiveSet.Subscribe(refresh));
    _subscriptions.push_back(_lives->OnShowGetMoreLivesView.Subscribe(refresh));
    _subscriptions.push_back(_lives->OnHideGetMoreLivesView.Subscribe(refresh));
    // The time-is-up offer asks as it opens; every way out of it sets the level state, which redraws
    // the counter.
    _subscriptions.push_back(_coins->OnRefreshCoinsAtLevelView.Subscribe(refresh));
    _subscriptions.push_back(_coins->OnVisibleCoinsSet.Subscribe([this] { RedrawAmount(); }));
    // Brings the view in line with the present state at once, without waiting for the first event.
    Refresh();
}

void CoinsAtLevelViewLogic::OnDisable() {
    _subscriptions.clear();
}

void CoinsAtLevelViewLogic::Update() {
    // The hints are built on the wallet: their offer is read, not heard.
    if (_coins->OnIsGetMoreHintsViewActive.Ask() != _getMoreHintsSeen) {
        _getMoreHintsSeen = !_getMoreHintsSeen;
        Refresh();
    }
}

bool CoinsAtLevelViewLogic::AnyOfferOpen() const {
    return _levels->IsNoFreePlacesViewActive() || _lives->isGetMoreLivesViewActive ||
           _coins->OnIsGetMoreHintsViewActive.Ask() || _coins->OnIsTimeIsUpViewActive.Ask();
}

void CoinsAtLevelViewLogic::Refresh() {
    auto* view = _coins->coinsAtLevelViewRefs.view;
    if (!view) {
        return;
    }
    // The lobby wins over the offers: the counter is hidden there even if one still reports itself
    // open.
    if (_levels->state == levels::EnumLevelState::Lobby || !AnyOfferOpen()) {
        view->Hide();
        return;
    }
    view->Show();
    RedrawAmount();
}

void CoinsAtLevelViewLogic::RedrawAmount() {
    if (auto* text = _coins->coinsAtLevelViewRefs.coinsAmountText) {
        text->text = fmt::format("{}", _coins->coinsVisible);
    }
}

}  // namespace game::wallet
