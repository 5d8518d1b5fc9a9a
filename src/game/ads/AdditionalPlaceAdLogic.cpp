/*
 * Links the extra place's button to a rewarded ad through the ads feature's events. A press goes
 * out through TryShowAd, and the outcome comes back later through OnWatched, which opens the
 * place. Loaded ads, new boards and presses each lead to RefreshButton, which asks the ad gate
 * again.
 */
#include "game/ads/AdditionalPlaceAdLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

namespace game::ads {

void AdditionalPlaceAdLogic::Awake() {
    _ads = scene().Find<AdsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void AdditionalPlaceAdLogic::OnEnable() {
    if (auto* button = _levels->refs.openPlaceBtn) {
        _subscriptions.push_back(button->OnClick.Subscribe([this] { OnButtonClicked(); }));
    }
    _subscriptions.push_back(_ads->OnLoaded.Subscribe([this](EnumAdType) { RefreshButton(); }));
    _subscriptions.push_back(_ads->OnWatched.Subscribe([this](bool watched) { OnAdWatched(watched); }));
    // After the level has set up the place and its button for the new board.
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] {
        if (_levels->state == levels::EnumLevelState::Running && !_levels->places.empty()) {
            RefreshButton();
        }
    }));
}

// Dropping the subscriptions ends the callbacks into this object, and the empty list lets the next
// OnEnable subscribe without doubles.
void AdditionalPlaceAdLogic::OnDisable() {
    _subscriptions.clear();
}

void AdditionalPlaceAdLogic::RefreshButton() {
    if (auto* button = _levels->refs.openPlaceBtn) {
        button->interactable = _ads->AdReady(EnumAdType::Rewarded, EnumAdPlacementType::AdditionalPlace);
    }
}

void AdditionalPlaceAdLogic::OnButtonClicked() {
    // A full tray or a waiting time-is-up offer asks for no ad.
    if (_items->HasFreeOpenedPlace() && !_levels->OnIsWaitingForContinue.Ask()) {
        _ads->TryShowAd(EnumAdType::Rewarded, EnumAdPlacementType::AdditionalPlace);
    }
    // The press may have changed the answer: once TryShowAd has marked an ad as on screen, AdReady
    // is false and the button goes off.
    RefreshButton();
}

void AdditionalPlaceAdLogic::OnAdWatched(bool watched) {
    // OnWatched serves all placements, so the type and placement stored by TryShowAd tell whose ad
    // this was.
    if (_ads->lastAdType != EnumAdType::Rewarded ||
        _ads->lastAdPlacement != EnumAdPlacementType::AdditionalPlace || !watched) {
        return;
    }
    _levels->OpenAdditionalPlace();
}

}  // namespace game::ads
