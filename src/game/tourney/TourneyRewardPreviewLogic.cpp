/*
 * Offers entry to a tourney and takes the price: nothing, an ad or coins. An opening request
 * passes the connection, state and name checks, then ShowView copies the current offer into
 * difficultyInGame, from which the cost, the prize and the started tourney's difficulty are read.
 * Each way of paying ends in StartTourney, which closes the view, updates the shared
 * TourneyFeature and hands over to LevelsFeature. The _open flag gates the paying handlers, so a
 * click or reward that comes while the view is closed starts nothing.
 */
#include "game/tourney/TourneyRewardPreviewLogic.h"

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
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/connectivity/InternetConnectionFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/tourney/PlayerNameViewLogic.h"
#include "game/tourney/TourneyFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <fmt/format.h>

namespace game::tourney {
namespace {

// The ad button learns of an ad that became ready without a load (a cooldown ran out) this often.
constexpr double kAdRefreshSeconds = 1.0;

// Skips a button that the UI does not have, so callers need no null checks.
void OnClick(engine::Button* button, std::vector<engine::Subscription>& subs, std::function<void()> act) {
    if (button) {
        subs.push_back(button->OnClick.Subscribe(std::move(act)));
    }
}

}  // namespace

// Defined here, where OfferAd is a complete type, as destroying the owned ad requires.
TourneyRewardPreviewLogic::TourneyRewardPreviewLogic() = default;
TourneyRewardPreviewLogic::~TourneyRewardPreviewLogic() = default;

void TourneyRewardPreviewLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _completeView = scene().Find<levels::LevelCompleteViewFeature>();
    _tourney = scene().Find<TourneyFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _lobby = scene().Find<lobby::LobbyFeature>();
    _connection = scene().Find<connectivity::InternetConnectionFeature>();
    _names = scene().Find<PlayerNameViewLogic>();
    if (_ads) {
        _ad = std::make_unique<ads::OfferAd>(*_ads, ads::EnumAdPlacementType::Tourney);
    }
    engine::ViewShade::Behind(_tourney->refs.shadeView, _tourney->refs.tourneyRewardPreviewRefs.view);
}

void TourneyRewardPreviewLogic::OnEnable() {
    const auto& refs = _tourney->refs.tourneyRewardPreviewRefs;
    OnClick(_tourney->refs.openTourneyBtn, _subscriptions, [this] { TryOpen(); });
    if (_completeView) {
        OnClick(_completeView->viewRefs.tourneyBtn, _subscriptions, [this] { OpenFromCompleteView(); });
    }
    OnClick(refs.closeBtn, _subscriptions, [this] {
        // Closing is refused while an ad is awaited, because Hide would forget the ad and its
        // reward.
        if (_open && !(_ad && _ad->Waiting())) {
            Hide();
        }
    });
    OnClick(refs.startForFreeBtn, _subscriptions, [this] {
        // Checked at the press too, not just through the button's visibility: one tourney played
        // ends the free entry.
        if (_open && _tourney->tourneysCountPlayed == 0) {
            StartTourney(EnumTourneyPriceType::Free);
        }
    });
    OnClick(refs.startForAdBtn, _subscriptions, [this] { OnAdClicked(); });
    OnClick(refs.startForCoinsBtn, _subscriptions, [this] { OnCoinsClicked(); });
    if (_ad) {
        _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] {
            if (_open) {
                StartTourney(EnumTourneyPriceType::Ad);
            }
        }));
        _subscriptions.push_back(_ad->OnEnded.Subscribe([this] { RefreshAdButton(); }));
        _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType type) {
            if (type == ads::EnumAdType::Rewarded) {
                RefreshAdButton();
            }
        }));
    }
}

void TourneyRewardPreviewLogic::OnDisable() {
    _subscriptions.clear();
    // Drops an ad still awaited, as its reward no longer has a listener here.
    if (_ad) {
        _ad->Forget();
    }
}

void TourneyRewardPreviewLogic::Update() {
    const double now = scene().time().RealTime();
    // RefreshAdButton stamps _adCheckedAt, so a refresh from another cause also restarts the
    // second: one at 10.4 puts the next check at the first frame from 11.4 on.
    if (_open && now - _adCheckedAt >= kAdRefreshSeconds) {
        RefreshAdButton();
    }
}

// Reached from the lobby's button and from OpenFromCompleteView; the state test is why the latter
// must enter the lobby first.
void TourneyRewardPreviewLogic::TryOpen() {
    // Offline the lobby's button shows the no-internet popup (the flow's), and nothing opens.
    if (_open || !_connection || !_connection->isConnected ||
        _levels->state != levels::EnumLevelState::Lobby) {
        return;
    }
    // A player without a name is asked for one first; the entry view opens as the prompt closes.
    if (_names && _names->NameNeeded()) {
        _names->Open([this] { ShowView(); });
    } else {
        ShowView();
    }
}

void TourneyRewardPreviewLogic::OpenFromCompleteView() {
    // Ignores a press on a view that is no longer active, which would otherwise change the level
    // state.
    if (!_completeView->isViewActive) {
        return;
    }
    if (!_connection || !_connection->isConnected) {
        // The level complete view stays open under the popup.
        if (_connection) {
            _connection->ShowPopup();
        }
        return;
    }
    // The lobby first (it closes the level complete view), then the prompt or the entry view.
    _levels->SetLevelState(levels::EnumLevelState::Lobby);
    TryOpen();
}

void TourneyRewardPreviewLogic::ShowView() {
    // Checked again because the name prompt may have stood between TryOpen's test and this call.
    if (_open) {
        return;
    }
    _open = true;
    if (auto* view = _tourney->refs.tourneyRewardPreviewRefs.view) {
        view->Show();
    }
    // Played with the difficulty shown now, even if the offer is drawn again while the view is open.
    _tourney->difficultyInGame = _tourney->difficultyAtPreview;
    Refresh();
}

void TourneyRewardPreviewLogic::Hide() {
    _open = false;
    if (auto* view = _tourney->refs.tourneyRewardPreviewRefs.view) {
        view->Hide();
    }
    // A reward still to come for this view's ad must not start a tourney later.
    if (_ad) {
        _ad->Forget();
    }
}

void TourneyRewardPreviewLogic::Refresh() {
    const auto& refs = _tourney->refs.tourneyRewardPreviewRefs;
    // The free and ad buttons swap on this: with no tourney played the free one shows, afterwards
    // the ad one. The coin button is left as it is.
    const bool first = _tourney->tourneysCountPlayed == 0;
    if (refs.startForFreeBtn) {
        refs.startForFreeBtn->gameObject().SetActive(first);
    }
    if (refs.startForAdBtn) {
        refs.startForAdBtn->gameObject().SetActive(!first);
    }
    if (refs.tourneyCostText) {
        refs.tourneyCostText->text = fmt::format("{}", _tourney->difficultyInGame.costInCoins);
    }
    if (refs.rewardInCoinsText) {
        refs.rewardInCoinsText->text = fmt::format("{}", _tourney->difficultyInGame.rewardInCoins);
    }
    RefreshAdButton();
}

void TourneyRewardPreviewLogic::RefreshAdButton() {
    _adCheckedAt = scene().time().RealTime();
    if (!_open) {
        return;
    }
    if (auto* button = _tourney->refs.tourneyRewardPreviewRefs.startForAdBtn) {
        // Without an ads feature _ad is null and the button stays disabled.
        button->interactable = _ad && !_ad->Waiting() && _ad->Ready();
    }
}

void TourneyRewardPreviewLogic::OnAdClicked() {
    if (!_open || !_ad || _ad->Waiting() || _tourney->tourneysCountPlayed == 0) {
        return;
    }
    // The tourney starts later, from OnRewarded; the refresh lets the button follow the new
    // waiting state.
    _ad->Request();
    RefreshAdButton();
}

void TourneyRewardPreviewLogic::OnCoinsClicked() {
    // Blocked while an ad is awaited, so one entry is not paid for twice.
    if (!_open || (_ad && _ad->Waiting()) || !_coins) {
        return;
    }
    const int cost = _tourney->difficultyInGame.costInCoins;
    // Having exactly the cost is enough: 100 coins pay an entry of 100, while 99 lead to the shop.
    if (_coins->coins < cost) {
        engine::Log::Info("Tourney: {} coins are too few for the entry of {}; off to the shop", _coins->coins,
                          cost);
        Hide();
        if (_lobby) {
            _lobby->SetPage(lobby::EnumLobbyPage::Shop);
        }
        return;
    }
    // A cost of 0 skips the wallet and starts at once; a refusal leaves the view open with nothing
    // started.
    if (cost > 0 && !_coins->AddCoins(-cost, true, wallet::EnumCoinsItem::TourneyBuyIn)) {
        engine::Log::Warning("Tourney: the wallet refused the entry of {} coins; the view stays", cost);
        return;
    }
    StartTourney(EnumTourneyPriceType::Coins);
}

void TourneyRewardPreviewLogic::StartTourney(EnumTourneyPriceType priceType) {
    // Closing first clears _open, so further presses or a late reward do not start a second
    // tourney.
    Hide();
    _levels->currentLevelVsOpponent = true;
    // Before the state change, whose listeners read them: the board picks the tourney's level by
    // the new count.
    _tourney->tourneysCountPlayed = engine::SaturatingAdd(_tourney->tourneysCountPlayed, 1);
    // The next draw picks its swap list by this difficulty.
    _tourney->lastDifficulty = _tourney->difficultyInGame.difficulty;
    _tourney->lastTourneyPriceType = priceType;
    _tourney->OnStoredFieldsChanged.Raise();
    engine::Log::Info("Tourney: a tourney of difficulty {} starts ({})", _tourney->lastDifficulty,
                      ToString(priceType));
    _levels->StartTourney();
}

}  // namespace game::tourney
