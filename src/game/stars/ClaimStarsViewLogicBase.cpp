/*
 * Carries a claim view from the completed level to the claim. A level state change leads to
 * TryShow, which opens the view or claims at once, and an open view ends through ClaimAndClose.
 * The _open flag ties the parts together: ad results, button refreshes and the timer do their work
 * only while it is set.
 */
#include "game/stars/ClaimStarsViewLogicBase.h"

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/ads/AdsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

namespace game::stars {

using ads::EnumAdPlacementType;
using levels::EnumLevelState;

void ClaimStarsViewLogicBase::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _ads = scene().Find<ads::AdsFeature>();
    // View() reads the refs kept in _stars, so the stars hub must be found before this call.
    engine::ViewShade::Behind(_levels->refs.shade, &View());
}

void ClaimStarsViewLogicBase::OnEnable() {
    // Subscribed before the offer's ad so that a failed display is known when the ad reports its end.
    _subscriptions.push_back(_ads->OnDisplayed.Subscribe(
        [this](bool displayed) { _displayFailed = !displayed && _ad->Waiting(); }));
    _ad = std::make_unique<ads::OfferAd>(*_ads, EnumAdPlacementType::StarsMultiply);
    _subscriptions.push_back(_ad->OnRewarded.Subscribe([this] {
        if (_open) {
            OnAdRewarded();
        }
    }));
    _subscriptions.push_back(_ad->OnEnded.Subscribe([this] {
        // The flag is taken and reset in one step, even with the view closed, so one failed
        // display does not mark a later end as failed too.
        const bool displayed = !std::exchange(_displayFailed, false);
        if (_open) {
            OnAdEnded(displayed);
            RefreshMultiplyBtn();
        }
    }));
    _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](ads::EnumAdType) { RefreshMultiplyBtn(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { TryShow(); }));
}

void ClaimStarsViewLogicBase::OnDisable() {
    // The subscriptions go first, because two of them are to events of _ad and other handlers call
    // through it.
    _subscriptions.clear();
    _ad.reset();
}

void ClaimStarsViewLogicBase::TryShow() {
    if (_levels->state != EnumLevelState::LevelComplete || !_stars->starsEnabled) {
        return;
    }
    if (_stars->starsCount > 0 && _ad->Ready()) {
        Open();
    } else {
        // Zero stars are claimed too, since the claim's event is what brings up the level complete
        // view.
        _stars->SetStarsToClaim(_stars->starsCount);
    }
}

void ClaimStarsViewLogicBase::Open() {
    // Must be set before RefreshMultiplyBtn, which does nothing on a closed view.
    _open = true;
    View().Show();
    _stars->SetStarsClaimPending(true);
    Show();
    RefreshMultiplyBtn();
    KeepRefreshing();
}

void ClaimStarsViewLogicBase::KeepRefreshing() {
    // Every tick schedules the next one, so the chain stops by itself at a tick that finds the
    // view closed.
    DelayedCall(
        1.0f,
        [this] {
            if (_open) {
                RefreshMultiplyBtn();
                KeepRefreshing();
            }
        },
        true);
}

void ClaimStarsViewLogicBase::RefreshMultiplyBtn() {
    if (_open) {
        MultiplyBtn().interactable = MayMultiply() && !_ad->Waiting() && _ad->Ready();
    }
}

bool ClaimStarsViewLogicBase::RequestAd() {
    const bool requested = _ad->Request();
    RefreshMultiplyBtn();
    return requested;
}

void ClaimStarsViewLogicBase::ClaimAndClose() {
    // Closing first means that listeners of the claim event already find IsOpen() false.
    Close();
    _stars->SetStarsToClaim(_stars->starsCount);
}

void ClaimStarsViewLogicBase::Close() {
    _open = false;
    _ad->Forget();
    View().Hide();
}

}  // namespace game::stars
