/*
 * Runs the offer that gives lives for an ad or for coins. The open flag lives in the lives hub:
 * buttons and game events call the hub's show, hide and refresh operations, and the hub's events
 * come back here to Show, Hide and Refresh, which touch the widgets. Both ways of paying end in
 * Grant, which hands out the lives and closes the offer. The ad helper exists only between
 * OnEnable and OnDisable, so handlers that use it must not outlive that span.
 */
#include "game/wallet/GetMoreLivesViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/OfferAd.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/LivesViewLogic.h"

#include <fmt/format.h>

namespace game::wallet {
namespace {

using levels::EnumLevelState;

void SetOfferText(engine::Label* label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

void SubscribeClick(engine::Button* button, std::vector<engine::Subscription>& subs,
                    std::function<void()> action) {
    if (button) {
        subs.push_back(button->OnClick.Subscribe(std::move(action)));
    }
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares OfferAd,
// and destroying the unique_ptr needs the complete type.
GetMoreLivesViewLogic::GetMoreLivesViewLogic() = default;
GetMoreLivesViewLogic::~GetMoreLivesViewLogic() = default;

void GetMoreLivesViewLogic::Awake() {
    _lives = scene().Find<LivesFeature>();
    _coins = scene().Find<CoinsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    // The two result views may be missing from the scene; OnEnable checks both before subscribing.
    // The other hubs are used without a check.
    _completeView = scene().Find<levels::LevelCompleteViewFeature>();
    _failedView = scene().Find<levels::LevelFailedViewFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    engine::ViewShade::Behind(_levels->refs.shade, _lives->getMoreLivesViewRefs.view);
}

void GetMoreLivesViewLogic::OnEnable() {
    // Created before the subscriptions below, since two of them listen to its events.
    _ad = std::make_unique<ads::OfferAd>(*_ads, ads::EnumAdPlacementType::Lives);
    // These three handlers answer the hub. Other handlers go through the hub's operations instead
    // of calling them directly, so its flag stays in step with the view and a closed offer is not
    // redrawn.
    _subscriptions.push_back(_lives->OnShowGetMoreLivesView.Subscribe([this] { Show(); }));
    _subscriptions.push_back(_lives->OnHideGetMoreLivesView.Subscribe([this] { Hide(); }));
    _subscriptions.push_back(_lives->OnRefreshGetMoreLivesView.Subscribe([this] { Refresh(); }));
    // Every real second: the countdown ticks, and the ad may have become ready without an event.
    _subscriptions.push_back(
        _lives->OnTimeForNextLifeUpdated.Subscribe([this] { _lives->RefreshGetMoreLivesView(); }));
    _subscriptions.push_back(_lives->OnVisibleAmountChanged.Subscribe([this](int) {
        // Unlimited lives came: nothing the offer sells would count any more.
        if (_lives->unlimited) {
            _lives->HideGetMoreLivesView();
        }
    }));
    // Only a rewarded ad can pay for lives, so other types becoming ready change nothing here.
    _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType type) {
        if (type == ads::EnumAdType::Rewarded) {
            _lives->RefreshGetMoreLivesView();
        }
    }));
    // A reward that arrives after the offer closed grants nothing. Grant closes the offer itself,
    // so a second reward event would fail this check too.
    _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] {
        if (_lives->isGetMoreLivesViewActive) {
            Grant(_lives->settings.livesFroAd);
        }
    }));
    _subscriptions.push_back(_ad->OnEnded.Subscribe([this] { _lives->RefreshGetMoreLivesView(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    // A tap on the result views that would start a level with no life in hand.
    const auto offer = [this] { _lives->ShowGetMoreLivesView(); };
    if (_completeView) {
        _subscriptions.push_back(_completeView->OnNextLevelWithoutLife.Subscribe(offer));
    }
    if (_failedView) {
        _subscriptions.push_back(_failedView->OnRestartWithoutLife.Subscribe(offer));
    }
    SubscribeButtons();
}

void GetMoreLivesViewLogic::OnDisable() {
    // The subscriptions go first, as some of them refer to the ad helper released next.
    _subscriptions.clear();
    _ad.reset();
}

void GetMoreLivesViewLogic::SubscribeButtons() {
    const auto& refs = _lives->getMoreLivesViewRefs;
    SubscribeClick(_lives->livesViewRefs.btn, _subscriptions, [this] {
        // The counter belongs to the lobby: over a running board it offers nothing.
        if (_levels->state != EnumLevelState::Running) {
            Open();
        }
    });
    // While an ad is awaited the close button does nothing, so the player cannot close the offer
    // and lose the reward. Unlimited lives or a starting level still close it, as they call the
    // hub without this check.
    SubscribeClick(refs.closeBtn, _subscriptions, [this] {
        if (!_ad->Waiting()) {
            _lives->HideGetMoreLivesView();
        }
    });
    SubscribeClick(refs.getMoreBtnByAds.btn, _subscriptions, [this] { WatchAd(); });
    SubscribeClick(refs.getMoreBtnByPurchase.btn, _subscriptions, [this] { BuyForCoins(); });
}

void GetMoreLivesViewLogic::Open() {
    if (!_lives->unlimited) {
        _lives->ShowGetMoreLivesView();
    }
}

void GetMoreLivesViewLogic::Show() {
    if (auto* view = _lives->getMoreLivesViewRefs.view) {
        view->Show();
    }
}

void GetMoreLivesViewLogic::Hide() {
    // The pending ad request is dropped on every close, whichever path led here, and before the
    // view check, so it happens without a view as well.
    _ad->Forget();
    if (auto* view = _lives->getMoreLivesViewRefs.view) {
        view->Hide();
    }
}

void GetMoreLivesViewLogic::Refresh() {
    const auto& refs = _lives->getMoreLivesViewRefs;
    const auto& settings = _lives->settings;
    SetOfferText(refs.livesLeftCountText, fmt::format("{}", _lives->livesCount));
    SetOfferText(refs.timeLeftForNextLifeText, LivesViewLogic::TimeLeftText(*_lives));
    SetOfferText(refs.getMoreBtnByAds.rewardText, fmt::format("+{}", settings.livesFroAd));
    SetOfferText(refs.getMoreBtnByPurchase.rewardText, fmt::format("+{}", settings.livesForPurchase));
    SetOfferText(refs.getMoreBtnByPurchase.costText, fmt::format("{}", settings.livesCost));
    // The whole button object is switched, not just its clicks, so the ad choice disappears while
    // no ad can be shown.
    if (auto* button = refs.getMoreBtnByAds.btn) {
        button->gameObject().SetActive(_ad->Ready());
    }
}

void GetMoreLivesViewLogic::WatchAd() {
    if (_ad->Waiting()) {
        return;
    }
    _ad->Request();
    // Redrawn at once so that the ad button follows the helper's state after the request, without
    // waiting for the next tick.
    _lives->RefreshGetMoreLivesView();
}

void GetMoreLivesViewLogic::BuyForCoins() {
    if (_ad->Waiting()) {
        return;
    }
    const int cost = _lives->settings.livesCost;
    // Only what is both shown and held is spent; a negative balance never pays.
    if (_coins->coinsVisible < cost || _coins->coins < cost ||
        !_coins->AddCoins(-cost, true, EnumCoinsItem::Lives)) {
        SendToShop();
        return;
    }
    Grant(_lives->settings.livesForPurchase);
}

void GetMoreLivesViewLogic::Grant(int lives) {
    // The lives are asked for before the offer closes and the hearts start, so the real count does
    // not depend on the animation.
    _lives->OnChangeAmount.Raise(lives);
    _lives->HideGetMoreLivesView();
    // The hearts fly to the counter; each landing raises the shown count (the reward view applies
    // every flight of lives).
    _collect->CollectStuff(collect::EnumStuff::Lives, lives);
}

void GetMoreLivesViewLogic::SendToShop() {
    // The lobby comes first because the shop page belongs to it. This state change does not close
    // the offer, since OnLevelStateSet reacts only to Running, so it is closed explicitly at the
    // end.
    _levels->SetLevelState(EnumLevelState::Lobby);
    _coins->OnOpenShop.Raise();
    _lives->HideGetMoreLivesView();
}

void GetMoreLivesViewLogic::OnLevelStateSet() {
    // A level that starts under the offer (a life came on the clock) leaves it nothing to do.
    if (_levels->state == EnumLevelState::Running && _levels->prevState != EnumLevelState::Running) {
        _lives->HideGetMoreLivesView();
    }
}

}  // namespace game::wallet
