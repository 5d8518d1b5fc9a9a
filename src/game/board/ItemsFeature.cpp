/*
 * Keeps the items of the running level and announces each change through an event, which the match
 * and movement logic subscribe to. The setters write their fields before raising, so handlers read
 * the new values; the selection is the exception and changes after its event. Questions about the
 * tray are answered from the opened places of LevelsFeature, and without that component the tray
 * counts as having none.
 */
#include "game/board/ItemsFeature.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/ItemRefs.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace game::items {

void ItemsFeature::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
}

void ItemsFeature::SetItems(std::vector<ItemRefs*> newItems) {
    for (ItemRefs* item : items) {
        scene().Destroy(item->gameObject());
    }
    items = std::move(newItems);
    // The old items are gone; nothing may keep pointing at them.
    lastMatchedItems.clear();
    // Only the pointer is compared; the item behind it is not read.
    if (selectedItem && std::find(items.begin(), items.end(), selectedItem) == items.end()) {
        selectedItem = nullptr;
    }
    OnItemsSet.Raise();
}

void ItemsFeature::SetItemState(ItemRefs* item, EnumItemState newState) {
    SetItemState(item, newState, item->usedByOpponent, item->usedByHint);
}

void ItemsFeature::SetItemState(ItemRefs* item, EnumItemState newState, bool usedByOpponent,
                                bool usedByHint) {
    // An item that already holds a place passes even when the tray is full. On refusal its state,
    // flags and time stay as they were and no event is raised.
    if (newState == EnumItemState::Placed && !item->place && !HasFreeOpenedPlace()) {
        // An item set Placed without a free place would be half in the tray: it stays whole in the box.
        engine::Log::Warning("Items: Item{} cannot be placed, the tray has no free place", item->itemId);
        return;
    }
    item->stateChangedTime = scene().clock().LocalNow();
    item->usedByOpponent = usedByOpponent;
    item->usedByHint = usedByHint;
    // Must be saved before the new state is written: the movement logic compares the two to
    // recognise an item going from Placed to None.
    item->prevState = item->state;
    item->state = newState;
    OnItemStateSet.Raise(item);
}

void ItemsFeature::SetLastMatchedItems(std::vector<ItemRefs*> matched, bool showMatchEffects) {
    lastMatchedItems = std::move(matched);
    showMatchEffectsForLastMatchItems = showMatchEffects;
    OnLastMatchedItemsSet.Raise();
}

void ItemsFeature::SetSelectedItem(ItemRefs* item, bool placeItem) {
    // Set before the event, because the placing handler reads this flag together with the old
    // selection.
    placeSelectedItem = placeItem;
    OnBeforeSelectedItemSet.Raise();
    selectedItem = item;
}

bool ItemsFeature::HasFreeOpenedPlace() const {
    if (!_levels) {
        return false;
    }
    const auto opened = _levels->OpenedPlaces();
    return std::any_of(opened.begin(), opened.end(),
                       [](const levels::PlaceRefs* p) { return p->item == nullptr; });
}

std::vector<ItemRefs*> ItemsFeature::ItemsInTray() const {
    std::vector<ItemRefs*> inTray;
    if (_levels) {
        for (const levels::PlaceRefs* place : _levels->OpenedPlaces()) {
            if (place->item) {
                inTray.push_back(place->item);
            }
        }
    }
    return inTray;
}

void ItemsFeature::ReleaseItems(std::vector<ItemRefs*> trayItems) {
    for (ItemRefs* item : trayItems) {
        if (item->state == EnumItemState::Placed) {
            SetItemState(item, EnumItemState::None);
        }
    }
}

int ItemsFeature::MatchedItemsCount() const {
    const auto matched = std::count_if(items.begin(), items.end(),
                                       [](const ItemRefs* i) { return i->state == EnumItemState::Matched; });
    // Items absent from the current list count as matched earlier. With 30 generated, 24 in the
    // list and 3 of those Matched, the result is 3 + 30 - 24 = 9.
    const int generated = _levels ? _levels->generatedItemsCount : 0;
    return static_cast<int>(matched) + generated - static_cast<int>(items.size());
}

}  // namespace game::items
