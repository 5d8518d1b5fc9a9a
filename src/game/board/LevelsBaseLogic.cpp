#include "game/board/LevelsBaseLogic.h"

#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace game::levels {

void LevelsBaseLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void LevelsBaseLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnPreInit.Subscribe([this] { CollectPlaces(); }));
    _subscriptions.push_back(_levels->OnMatchPointCounted.Subscribe(
        [this](bool opponentAhead) { CheckCompletion(opponentAhead); }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { OnLevelStarted(); }));
}

void LevelsBaseLogic::OnDisable() {
    _subscriptions.clear();
}

void LevelsBaseLogic::CollectPlaces() {
    _levels->places.clear();
    if (_levels->refs.placesParent) {
        _levels->refs.placesParent->Owner()->GetComponentsInChildren(_levels->places);
    }
    for (size_t i = 0; i < _levels->places.size(); ++i) {
        _levels->places[i]->placeId = static_cast<int>(i);
    }
    const int capacity = static_cast<int>(_levels->places.size()) - (_levels->additionalPlaceOpened ? 0 : 1);
    // Tray entries that no rebuild can fill (a record of another build) must not read as a full tray.
    _levels->DropUnusableSavedEntries();
    // Left with a full tray or on the time-is-up offer: that level is lost and costs a life.
    const bool trayWasFull = static_cast<int>(_levels->itemsGroupsIdsAtPlaces->size()) >= capacity;
    if (trayWasFull || _levels->OnIsWaitingForContinue.Ask()) {
        _levels->itemPairsToGenerate->clear();
        _levels->itemsGroupsIdsAtPlaces->clear();
        _levels->OnSavedLevelLost.Raise();
    }
}

void LevelsBaseLogic::CheckCompletion(bool opponentAhead) {
    const auto& items = _items->items;
    if (std::any_of(items.begin(), items.end(),
                    [](const items::ItemRefs* i) { return i->state != items::EnumItemState::Matched; })) {
        return;
    }
    if (_levels->state != EnumLevelState::Running) {
        return;
    }
    const bool tourney = _levels->currentLevelVsOpponent;
    const bool fail = tourney && opponentAhead;
    _levels->levelCompletionPending = !tourney;
    // A level started in between (a restart) drops the result, or the fresh board would complete at
    // once; so does a tourney that left Running in its second (abandoned on a lost connection: it
    // has no outcome).
    DelayedCall(1.0f, [this, fail, tourney, start = _levelStarts] {
        if (start == _levelStarts && (!tourney || _levels->state == EnumLevelState::Running)) {
            fail ? FailLevel() : CompleteLevel();
        }
    });
}

void LevelsBaseLogic::CompleteLevel() {
    if (!_levels->currentLevelVsOpponent) {
        _levels->completeLevelsCount = engine::SaturatingAdd(_levels->completeLevelsCount, 1);
    }
    _levels->levelCompletionPending = false;
    _levels->SetLevelState(EnumLevelState::LevelComplete);
}

void LevelsBaseLogic::FailLevel() {
    _levels->SetLevelState(EnumLevelState::LevelFailed);
}

void LevelsBaseLogic::OnLevelStarted() {
    ++_levelStarts;
    _levels->levelCompletionPending = false;
    if (_levels->state != EnumLevelState::Running || _levels->places.empty()) {
        return;
    }
    if (_levels->currentLevelVsOpponent) {
        _levels->tourneyAdditionalPlaceOpened = false;
    } else if (!_levels->isLevelContinued) {
        _levels->additionalPlaceOpened = false;
    }
    _levels->places.back()->isClosed = !_levels->AdditionalPlaceOpenedNow();
    if (auto* button = _levels->refs.openPlaceBtn) {
        const bool show = !_levels->OnIsTutorialActive.Ask() && !_levels->AdditionalPlaceOpenedNow();
        button->gameObject().SetActive(show);
    }
}

}  // namespace game::levels
