#include "game/wallet/NoFreePlacesViewLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/OfferAd.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace game::wallet {
namespace {

using levels::EnumLevelState;

constexpr const char* kTimeHolder = "noFreePlaces";
// The ad button learns of an ad that became ready without a load (a cooldown ran out) this often.
constexpr double kAdRefreshSeconds = 1.0;

}  // namespace

NoFreePlacesViewLogic::NoFreePlacesViewLogic(float noThanksTextAppearDelay, engine::Event<>& requestSave)
    : _noThanksTextAppearDelay(noThanksTextAppearDelay), _requestSave(requestSave) {}

NoFreePlacesViewLogic::~NoFreePlacesViewLogic() = default;

bool NoFreePlacesViewLogic::FreePlacesExist(const std::vector<items::ItemRefs*>& items, size_t openedPlaces) {
    // A match is of one side's three: in a tourney a group split 2:1 between the sides never matches.
    std::map<std::pair<int, bool>, int> placedPerGroup;
    size_t placed = 0;
    for (const items::ItemRefs* item : items) {
        if (item->state == items::EnumItemState::Placed) {
            ++placed;
            ++placedPerGroup[{item->groupId, item->usedByOpponent}];
        }
    }
    if (placed < openedPlaces) {
        return true;
    }
    return std::any_of(placedPerGroup.begin(), placedPerGroup.end(),
                       [](const auto& group) { return group.second == 3; });
}

void NoFreePlacesViewLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    _coins = scene().Find<CoinsFeature>();
    _ad = std::make_unique<ads::OfferAd>(*_ads, ads::EnumAdPlacementType::NoMorePlaces);
    engine::ViewShade::Behind(_levels->refs.shade, _levels->noFreePlacesView.view);
}

void NoFreePlacesViewLogic::OnEnable() {
    _subscriptions.push_back(
        _items->OnItemStateSet.Subscribe([this](items::ItemRefs* item) { OnItemPlaced(item); }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { OnLevelStarted(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType) { RefreshAdButton(); }));
    _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] { ContinuePlaying(); }));
    _subscriptions.push_back(_ad->OnEnded.Subscribe([this] { RefreshAdButton(); }));
    const auto& view = _levels->noFreePlacesView;
    // Every click looks at the ad again: one may have become ready or been used up meanwhile.
    const auto onClick = [this](engine::Button* button, void (NoFreePlacesViewLogic::*answer)()) {
        if (button) {
            _subscriptions.push_back(button->OnClick.Subscribe([this, answer] {
                (this->*answer)();
                RefreshAdButton();
            }));
        }
    };
    onClick(view.continueForAdBtn, &NoFreePlacesViewLogic::OnAdClicked);
    onClick(view.continueForCoinsBtn, &NoFreePlacesViewLogic::OnCoinsClicked);
    onClick(view.noThanksBtn, &NoFreePlacesViewLogic::OnNoThanksClicked);
}

void NoFreePlacesViewLogic::OnDisable() {
    _subscriptions.clear();
    // The time belongs to the runtime and outlives this scene: a scene closed on the offer must not
    // leave the next one standing still.
    if (_levels->IsNoFreePlacesViewActive()) {
        scene().runtime().time.Release(kTimeHolder);
    }
}

void NoFreePlacesViewLogic::Update() {
    if (!_levels->IsNoFreePlacesViewActive()) {
        return;
    }
    FadeInNoThanks();
    const double now = scene().runtime().time.RealTime();
    if (now >= _nextAdRefreshAt) {
        RefreshAdButton();
    }
}

bool NoFreePlacesViewLogic::FreePlacesExistNow() const {
    return FreePlacesExist(_items->items, _levels->OpenedPlaces().size());
}

void NoFreePlacesViewLogic::OnItemPlaced(items::ItemRefs* item) {
    if (item->state == items::EnumItemState::Placed && !FreePlacesExistNow()) {
        ShowAfter(_levels->settings.noFreePlacesViewShowAtItemPlacedDelay);
    }
}

void NoFreePlacesViewLogic::OnLevelStarted() {
    // Every change to Running builds a new board and raises this, while other changes leave no
    // running level for a pending show: so a new board is where pending shows of the old one end.
    ++_pendingShows;
    // Not only after the lobby: a level rebuilt after the time-is-up offer may start on a full tray
    // too, and without the offer the player would be stuck there.
    if (_levels->state == EnumLevelState::Running && !FreePlacesExistNow()) {
        ShowAfter(_levels->settings.noFreePlacesViewShowAtStartDelay);
    }
}

void NoFreePlacesViewLogic::OnLevelStateSet() {
    // Another's change of the level (a new level started over the offer, say) ends the offer: left
    // open, it would hold the time of a level it was never about.
    if (!_answering && _levels->IsNoFreePlacesViewActive()) {
        engine::Log::Info("Levels: the level changed under the no-free-places offer; it closes");
        Hide();
    }
}

void NoFreePlacesViewLogic::ShowAfter(float gameSeconds) {
    DelayedCall(gameSeconds, [this, pending = _pendingShows] {
        if (pending == _pendingShows && MayShow()) {
            Show();
        }
    });
}

bool NoFreePlacesViewLogic::MayShow() const {
    return !_levels->IsNoFreePlacesViewActive() && _levels->state == EnumLevelState::Running &&
           !FreePlacesExistNow() && !_levels->OnIsWaitingForContinue.Ask();
}

void NoFreePlacesViewLogic::Show() {
    engine::Log::Info("Levels: the tray is full; the no-free-places offer shows");
    _levels->IsNoFreePlacesViewActive(true);
    scene().runtime().time.Hold(kTimeHolder);
    const auto& view = _levels->noFreePlacesView;
    if (view.view) {
        view.view->Show();
    }
    _shownAtRealTime = scene().runtime().time.RealTime();
    _noThanksFadedIn = false;
    if (view.noThanksBtn) {
        view.noThanksBtn->interactable = false;
    }
    if (view.noThanksText) {
        view.noThanksText->SetAlpha(0.0f);
    }
    if (view.priceText) {
        view.priceText->text = fmt::format("{}", _levels->settings.coinsAmountToContinueWhenNoPlaces);
    }
    if (view.continueForCoinsBtn) {
        view.continueForCoinsBtn->interactable = true;
    }
    RefreshAdButton();
}

void NoFreePlacesViewLogic::Hide() {
    ++_pendingShows;
    if (!_levels->IsNoFreePlacesViewActive()) {
        return;
    }
    _ad->Forget();
    _levels->IsNoFreePlacesViewActive(false);
    scene().runtime().time.Release(kTimeHolder);
    if (auto* view = _levels->noFreePlacesView.view) {
        view->Hide();
    }
}

void NoFreePlacesViewLogic::FadeInNoThanks() {
    if (_noThanksFadedIn) {
        return;
    }
    const double sinceShown = scene().runtime().time.RealTime() - _shownAtRealTime;
    const double fade = (sinceShown - _noThanksTextAppearDelay) / kNoThanksFadeSeconds;
    const auto& view = _levels->noFreePlacesView;
    if (view.noThanksText) {
        view.noThanksText->SetAlpha(static_cast<float>(std::clamp(fade, 0.0, 1.0)));
    }
    if (fade >= 1.0) {
        _noThanksFadedIn = true;
        if (view.noThanksBtn) {
            view.noThanksBtn->interactable = true;
        }
    }
}

void NoFreePlacesViewLogic::RefreshAdButton() {
    _nextAdRefreshAt = scene().runtime().time.RealTime() + kAdRefreshSeconds;
    if (auto* button = _levels->noFreePlacesView.continueForAdBtn) {
        button->interactable = _ad->Ready();
    }
}

void NoFreePlacesViewLogic::OnAdClicked() {
    if (_levels->IsNoFreePlacesViewActive()) {
        _ad->Request();
    }
}

void NoFreePlacesViewLogic::OnCoinsClicked() {
    // While the offer's ad shows, its reward is the answer: the other buttons wait for it.
    if (!_levels->IsNoFreePlacesViewActive() || _ad->Waiting()) {
        return;
    }
    const int price = _levels->settings.coinsAmountToContinueWhenNoPlaces;
    const int coins = _coins->coins;
    const int coinsVisible = _coins->coinsVisible;
    if ((coins < price || coinsVisible < price) && _levels->currentLevelVsOpponent) {
        // The shop trip would abandon the tourney: the offer stays for its other answers.
        engine::Log::Info("Levels: {} coins are too few to clear the tray for {}; the tourney goes on",
                          std::min(coins, coinsVisible), price);
        return;
    }
    if (coins < price || coinsVisible < price) {
        engine::Log::Info("Levels: {} coins are too few to clear the tray for {}; off to the shop",
                          std::min(coins, coinsVisible), price);
        // The level stays unfinished, to be continued from the lobby.
        SetLevelState(EnumLevelState::Lobby);
        _coins->OnOpenShop.Raise();
        Hide();
        return;
    }
    if (!_coins->AddCoins(-price, true, EnumCoinsItem::NoMorePlaces)) {
        engine::Log::Warning("Levels: the wallet refused {} coins for clearing the tray; the offer stays",
                             price);
        return;
    }
    ContinuePlaying();
}

void NoFreePlacesViewLogic::OnNoThanksClicked() {
    if (!_levels->IsNoFreePlacesViewActive() || _ad->Waiting()) {
        return;
    }
    engine::Log::Info("Levels: the no-free-places offer was declined; the level fails");
    SetLevelState(EnumLevelState::LevelFailed);
    Hide();
}

void NoFreePlacesViewLogic::SetLevelState(EnumLevelState state) {
    _answering = true;
    _levels->SetLevelState(state);
    _answering = false;
}

void NoFreePlacesViewLogic::ContinuePlaying() {
    if (!_levels->IsNoFreePlacesViewActive()) {
        return;
    }
    engine::Log::Info("Levels: the tray is cleared; play goes on");
    Hide();
    // The tray's items are listed before the first release: each release re-sorts the tray.
    _items->ReleaseItems(_items->ItemsInTray());
    _requestSave.Raise();
}

}  // namespace game::wallet
