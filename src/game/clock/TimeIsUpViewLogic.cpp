#include "game/clock/TimeIsUpViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/OfferAd.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <fmt/format.h>

namespace game::clock {

using levels::EnumLevelState;

TimeIsUpViewLogic::TimeIsUpViewLogic() = default;

TimeIsUpViewLogic::~TimeIsUpViewLogic() = default;

std::string TimeIsUpViewLogic::RewardText(int seconds) {
    return fmt::format("+{}<size=50>sec", seconds);
}

void TimeIsUpViewLogic::Awake() {
    _timer = scene().Find<TimerFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    if (_ads) {
        _ad = std::make_unique<ads::OfferAd>(*_ads, ads::EnumAdPlacementType::Time);
    }
    engine::ViewShade::Behind(_levels->refs.shade, _timer->timeIsUpViewRefs.view);
}

void TimeIsUpViewLogic::OnEnable() {
    _subscriptions.push_back(_timer->OnFinished.Subscribe([this] { Open(); }));
    _subscriptions.push_back(_timer->OnShowTimeIsUpView.Subscribe([this] { Show(); }));
    _subscriptions.push_back(_timer->OnHideTimeIsUpView.Subscribe([this] { Hide(); }));
    _subscriptions.push_back(_timer->OnRefreshTimeIsUpView.Subscribe([this] { Redraw(); }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { OnItemsSet(); }));
    // A level that stops running under the offer leaves it nothing to sell; left open it would hold
    // the game's time over whatever comes next. The wait for an answer stays as it is.
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        if (_timer->isTimeIsUpViewActive && !LevelRunning()) {
            _timer->HideTimeIsUpView();
        }
    }));
    _subscriptions.push_back(
        _coins->OnIsTimeIsUpViewActive.SetHandler([this] { return _timer->isTimeIsUpViewActive; }));
    if (_ads) {
        _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType type) {
            if (type == ads::EnumAdType::Rewarded) {
                _timer->RefreshTimeIsUpView();
            }
        }));
    }
    if (_ad) {
        _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] { OnAdRewarded(); }));
        _subscriptions.push_back(_ad->OnEnded.Subscribe([this] { _timer->RefreshTimeIsUpView(); }));
    }
    SubscribeButtons();
}

void TimeIsUpViewLogic::SubscribeButtons() {
    const TimeIsUpViewRefs& refs = _timer->timeIsUpViewRefs;
    if (refs.closeBtn) {
        _subscriptions.push_back(refs.closeBtn->OnClick.Subscribe([this] { OnCloseClicked(); }));
    }
    if (refs.getMoreBtnByAd.btn) {
        _subscriptions.push_back(refs.getMoreBtnByAd.btn->OnClick.Subscribe([this] { OnAdClicked(); }));
    }
    if (refs.getMoreBtnByPurchase.btn) {
        _subscriptions.push_back(
            refs.getMoreBtnByPurchase.btn->OnClick.Subscribe([this] { OnPurchaseClicked(); }));
    }
}

void TimeIsUpViewLogic::OnDisable() {
    _subscriptions.clear();
    // The runtime's time outlives the scene: a hold left behind would stop the next one's game.
    if (_holdingTime) {
        scene().time().Release(kTimeHolder);
        _holdingTime = false;
    }
}

void TimeIsUpViewLogic::Update() {
    if (!_timer->isTimeIsUpViewActive) {
        return;
    }
    const double now = scene().time().RealTime();
    if (now >= _nextAdLookAt) {
        _nextAdLookAt = now + 1.0;
        _timer->RefreshTimeIsUpView();
    }
}

void TimeIsUpViewLogic::Open() {
    // The countdown runs in classic levels only; the check keeps a tourney or tutorial level from
    // ever being offered time should that change.
    if (_levels->currentLevelVsOpponent || _levels->OnIsTutorialActive.Ask()) {
        return;
    }
    engine::Log::Info("Timer: time is up; the offer of more time opens");
    _timer->SetWaitingForContinue(true);
    _timer->ShowTimeIsUpView();
}

void TimeIsUpViewLogic::Show() {
    // The level's coin counter, below the clock, shows over the offer.
    _coins->OnRefreshCoinsAtLevelView.Raise();
    const TimeIsUpViewRefs& refs = _timer->timeIsUpViewRefs;
    if (refs.view) {
        refs.view->Show();
    }
    scene().time().Hold(kTimeHolder);
    _holdingTime = true;
    _items->catchDisabled = true;
    _nextAdLookAt = scene().time().RealTime() + 1.0;
}

void TimeIsUpViewLogic::Hide() {
    if (auto* view = _timer->timeIsUpViewRefs.view) {
        view->Hide();
    }
    scene().time().Release(kTimeHolder);
    _holdingTime = false;
    _items->catchDisabled = false;
    // A reward still to come for an ad of this opening pays nothing now.
    if (_ad) {
        _ad->Forget();
    }
}

void TimeIsUpViewLogic::Redraw() {
    const TimeIsUpViewRefs& refs = _timer->timeIsUpViewRefs;
    const TimerSettings& settings = _timer->settings;
    if (auto* text = refs.getMoreBtnByAd.rewardText) {
        text->text = RewardText(settings.additionalTimeAmountFromAd);
    }
    if (auto* text = refs.getMoreBtnByPurchase.rewardText) {
        text->text = RewardText(settings.additionalTimeAmountFromPurchase);
    }
    if (auto* text = refs.getMoreBtnByPurchase.costText) {
        text->text = fmt::format("{}", settings.additionalTimeCost);
    }
    if (auto* button = refs.getMoreBtnByAd.btn) {
        button->gameObject().SetActive(_ad && _ad->Ready());
    }
}

void TimeIsUpViewLogic::OnItemsSet() {
    if (LevelRunning() && !_levels->isLevelContinued) {
        _timer->additionalTimeBoughtTimes = 0;
    }
}

bool TimeIsUpViewLogic::TakesClicks() const {
    return _timer->isTimeIsUpViewActive && !(_ad && _ad->Waiting());
}

void TimeIsUpViewLogic::OnCloseClicked() {
    if (!TakesClicks()) {
        return;
    }
    _timer->SetWaitingForContinue(false);
    _timer->HideTimeIsUpView();
    // The failed view opens over its own shade, or (a full tray) the lobby follows with none.
    _levels->SetLevelState(EnumLevelState::LevelFailed);
}

void TimeIsUpViewLogic::OnAdClicked() {
    if (!TakesClicks() || !_ad) {
        return;
    }
    _ad->Request();
    _timer->RefreshTimeIsUpView();
}

void TimeIsUpViewLogic::OnAdRewarded() {
    if (!_timer->isTimeIsUpViewActive) {
        return;
    }
    Continue(_timer->settings.additionalTimeAmountFromAd);
}

void TimeIsUpViewLogic::OnPurchaseClicked() {
    if (!TakesClicks()) {
        return;
    }
    const int cost = _timer->settings.additionalTimeCost;
    // Coins still flying to the counter are not spent, nor is a balance the record got wrong.
    if (_coins->coinsVisible < cost || _coins->coins < cost) {
        SendToShop();
        return;
    }
    _timer->SetWaitingForContinue(false);
    _timer->HideTimeIsUpView();
    if (!_coins->AddCoins(-cost, true, wallet::EnumCoinsItem::AdditionalTime)) {
        // Cannot happen with the balance checked; the level must not go on unpaid.
        engine::Log::Error("Timer: the wallet refused {} coins for more time; the level waits", cost);
        _timer->SetWaitingForContinue(true);
        _timer->ShowTimeIsUpView();
        return;
    }
    Continue(_timer->settings.additionalTimeAmountFromPurchase);
}

void TimeIsUpViewLogic::Continue(int seconds) {
    _timer->SetWaitingForContinue(false);
    _timer->HideTimeIsUpView();
    _timer->timerSecondsLeft = engine::SaturatingAdd(_timer->timerSecondsLeft, seconds);
    _timer->additionalTimeBoughtTimes = engine::SaturatingAdd(_timer->additionalTimeBoughtTimes, 1);
    _levels->ContinueClassic();
}

void TimeIsUpViewLogic::SendToShop() {
    // The level stays waiting: resumed from the lobby, its countdown starts at 0 and the offer opens
    // again after the start delay.
    _levels->SetLevelState(EnumLevelState::Lobby);
    _coins->OnOpenShop.Raise();
    _timer->HideTimeIsUpView();
}

bool TimeIsUpViewLogic::LevelRunning() const {
    return _levels->state == EnumLevelState::Running;
}

}  // namespace game::clock
