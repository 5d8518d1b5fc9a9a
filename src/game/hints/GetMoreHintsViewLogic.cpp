/*
 * The offer is driven by one flag on the hub. The buttons, an ad's reward and a stopping level
 * change it through SetGetMoreHintsViewActive, and the event which that raises brings control to
 * ShowOrHide, where the views, the block on board taps and the time hold follow the flag. A reward
 * or a purchase adds its hints first and clears the flag after. An ad runs through WatchAd, then
 * OnAdRewarded, with _isWatchingAd marking that this opening of the offer still waits for it.
 */
#include "game/hints/GetMoreHintsViewLogic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <fmt/format.h>

namespace game::hints {
namespace {

// Hold and Release must name the same holder, so both take it from here.
constexpr const char* kTimeHolder = "getMoreHints";

void SetText(engine::Label* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

// The subscription goes into the caller's list, so clearing that list in OnDisable drops the click
// handlers with the rest. A button that is not bound is skipped.
void OnClick(engine::Button* btn, std::vector<engine::Subscription>& subs, std::function<void()> action) {
    if (btn) {
        subs.push_back(btn->OnClick.Subscribe(std::move(action)));
    }
}

}  // namespace

// _ad exists only when the ads feature was found, so a set _ad also proves that _ads is set.
// OnEnable relies on this when it subscribes to _ads->OnLoaded.
void GetMoreHintsViewLogic::Awake() {
    _hints = scene().Find<HintsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    _timer = scene().Find<clock::TimerFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    if (_ads) {
        _ad = std::make_unique<ads::OfferAd>(*_ads, ads::EnumAdPlacementType::Hints);
    }
}

// The hints, items and levels hubs are used without a null check here and below, so the scene must
// hold all three. The timer, coins, ads and collect features may be absent, and their part of the
// offer is then left out.
void GetMoreHintsViewLogic::OnEnable() {
    const auto& refs = _hints->getMoreHintsViewRefs;
    _subscriptions.push_back(_hints->OnIsGetMoreHintsViewActiveSet.Subscribe([this] { ShowOrHide(); }));
    if (_collect) {
        // Hints flown to the hint button are shown as they land (the sender added the real ones).
        _subscriptions.push_back(
            _collect->OnStuffCollected.Subscribe([this](collect::EnumStuff stuff, int count, bool) {
                if (stuff == collect::EnumStuff::Hints) {
                    // Only the shown count moves: AddHintsCount here would grant the same hints
                    // twice.
                    _hints->AddVisibleHintsCount(count);
                }
            }));
    }
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { CloseWhenLevelStops(); }));
    // The clock and the wallet, below the hints, read the offer through their own hubs.
    const auto open = [this] { return _hints->isGetMoreHintsViewActive; };
    if (_timer) {
        _subscriptions.push_back(_timer->OnIsGetMoreHintsViewActive.SetHandler(open));
    }
    if (_coins) {
        _subscriptions.push_back(_coins->OnIsGetMoreHintsViewActive.SetHandler(open));
    }
    OnClick(refs.closeBtn, _subscriptions, [this] { Close(); });
    OnClick(refs.getMoreBtnByAd.btn, _subscriptions, [this] { WatchAd(); });
    OnClick(refs.getMoreBtnByPurchase.btn, _subscriptions, [this] { BuyForCoins(); });
    if (_ad) {
        _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] { OnAdRewarded(); }));
        // The end clears the flag that OnAdRewarded checks, so a reward counts only if it is
        // raised before the end. The redraw then brings the ad button in line with whether another
        // ad is ready.
        _subscriptions.push_back(_ad->OnEnded.Subscribe([this] {
            _isWatchingAd = false;
            if (Open()) {
                Refresh();
            }
        }));
        // A rewarded ad that finishes loading while the offer is open can bring the ad button
        // back; other ad types do not affect it.
        _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType type) {
            if (type == ads::EnumAdType::Rewarded && Open()) {
                Refresh();
            }
        }));
    }
}

// Disabling while the offer is open must give the time back here, since with the subscriptions
// gone no event can reach Hide any more.
void GetMoreHintsViewLogic::OnDisable() {
    _subscriptions.clear();
    if (_holdsTime) {
        scene().time().Release(kTimeHolder);
        _holdsTime = false;
    }
}

bool GetMoreHintsViewLogic::Open() const {
    return _hints->isGetMoreHintsViewActive;
}

// The hub raises its event even when the flag did not change, so Show or Hide may run twice in a
// row. Both must stand repeating, which is why the time hold is guarded by _holdsTime.
void GetMoreHintsViewLogic::ShowOrHide() {
    if (Open()) {
        Show();
    } else {
        Hide();
    }
}

void GetMoreHintsViewLogic::Show() {
    const auto& refs = _hints->getMoreHintsViewRefs;
    for (engine::View* view : {refs.shade, refs.view}) {
        if (view) {
            view->Show();
        }
    }
    _items->catchDisabled = true;
    Refresh();
    if (!_levels->currentLevelVsOpponent && !_holdsTime) {
        scene().time().Hold(kTimeHolder);
        _holdsTime = true;
    }
}

void GetMoreHintsViewLogic::Hide() {
    const auto& refs = _hints->getMoreHintsViewRefs;
    for (engine::View* view : {refs.view, refs.shade}) {
        if (view) {
            view->Hide();
        }
    }
    _items->catchDisabled = false;
    // The flag decides, not the kind of level: the current level may have changed since Show, and
    // a hold must still be released exactly once.
    if (_holdsTime) {
        scene().time().Release(kTimeHolder);
        _holdsTime = false;
    }
    // A reward still to come for an ad of this offer belongs to an offer no longer open.
    _isWatchingAd = false;
    if (_ad) {
        _ad->Forget();
    }
}

// Rewrites the texts from the settings, so a reward of 3 reads "+3". The ad button's whole object
// is hidden when there is no ad to play.
void GetMoreHintsViewLogic::Refresh() {
    const auto& refs = _hints->getMoreHintsViewRefs;
    const auto& s = _hints->settings;
    SetText(refs.getMoreBtnByAd.rewardText, fmt::format("+{}", s.additionalHintsForAds));
    SetText(refs.getMoreBtnByPurchase.rewardText, fmt::format("+{}", s.additionalHintsForPurchase));
    SetText(refs.getMoreBtnByPurchase.costText, fmt::format("{}", s.hintsCostInCoins));
    if (refs.getMoreBtnByAd.btn) {
        refs.getMoreBtnByAd.btn->gameObject().SetActive(_ad && _ad->Ready());
    }
}

void GetMoreHintsViewLogic::Close() {
    if (_ad && _ad->Waiting()) {
        return;  // the offer's ad is on screen: its end decides
    }
    if (Open()) {
        _hints->SetGetMoreHintsViewActive(false);
    }
}

// Unlike Close, this does not wait for an ad on screen: once the level has stopped the offer goes
// at once, and Hide forgets the ad.
void GetMoreHintsViewLogic::CloseWhenLevelStops() {
    if (Open() && _levels->state != levels::EnumLevelState::Running) {
        _hints->SetGetMoreHintsViewActive(false);
    }
}

void GetMoreHintsViewLogic::WatchAd() {
    if (!_ad || _ad->Waiting() || !Open()) {
        return;
    }
    // Set before the request, so that a reward or an end raised from inside Request would already
    // find the flag in its right state.
    _isWatchingAd = true;
    if (!_ad->Request()) {
        _isWatchingAd = false;  // refused by the gate: no ad of this offer will end
        Refresh();
    }
}

void GetMoreHintsViewLogic::OnAdRewarded() {
    if (!_isWatchingAd || !Open()) {
        return;
    }
    // Cleared before the grant, so a second reward for the same ad adds nothing.
    _isWatchingAd = false;
    _hints->AddHintsCount(_hints->settings.additionalHintsForAds, true);
    _hints->SetGetMoreHintsViewActive(false);
}

void GetMoreHintsViewLogic::BuyForCoins() {
    if (!Open() || (_ad && _ad->Waiting()) || !_coins) {
        return;
    }
    const int cost = _hints->settings.hintsCostInCoins;
    // The coins shown to the player are compared, not a total behind them. With a cost of 100 and
    // 80 shown, a classic level leaves for the shop.
    if (_coins->coinsVisible < cost) {
        if (_levels->currentLevelVsOpponent) {
            return;
        }
        // Leaving the level closes the offer.
        _levels->SetLevelState(levels::EnumLevelState::Lobby);
        _coins->OnOpenShop.Raise();
        // Does nothing if the change of level state has already closed the offer, because Close
        // checks the flag first.
        Close();
        return;
    }
    // Payment comes before the grant: if AddCoins refuses, no hints are added and the offer stays
    // open.
    if (!_coins->AddCoins(-cost, true, wallet::EnumCoinsItem::Hints)) {
        return;
    }
    _hints->AddHintsCount(_hints->settings.additionalHintsForPurchase, true);
    _hints->SetGetMoreHintsViewActive(false);
}

// The button's state is read from its object rather than from a stored flag, and it is false when
// no ad button is bound.
void GetMoreHintsViewLogic::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("hints", [&] {
            visitor.Object("getMoreHintsView", [&] {
                visitor.Bool("isWatchingAd", _isWatchingAd);
                visitor.Bool("holdsTime", _holdsTime);
                visitor.Bool("adButtonShown",
                             _hints->getMoreHintsViewRefs.getMoreBtnByAd.btn &&
                                 _hints->getMoreHintsViewRefs.getMoreBtnByAd.btn->gameObject().ActiveSelf());
            });
        });
    });
}

}  // namespace game::hints
