#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/board/EnumItemState.h"
#include "game/board/ItemsSettings.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::items {

class ItemRefs;

// The hub of the items of the running level.
class ItemsFeature : public engine::Component, public engine::Describable {
public:
    // "items": the counts, the selected item and every item with its state and place.
    void Describe(engine::FieldVisitor& visitor) const override;

    explicit ItemsFeature(ItemsSettings authored) : settings(std::move(authored)) {}

    engine::Event<> OnItemsSet;
    engine::Event<> OnLastMatchedItemsSet;
    engine::Event<ItemRefs*> OnItemStateSet;
    engine::Event<> OnBeforeSelectedItemSet;
    engine::Event<> OnItemsSortedAtPlaces;

    ItemsSettings settings;
    std::vector<ItemRefs*> items;
    std::vector<ItemRefs*> lastMatchedItems;
    bool showMatchEffectsForLastMatchItems = false;
    bool catchDisabled = false;
    bool placeSelectedItem = false;
    ItemRefs* selectedItem = nullptr;

    // Destroys the previous level's items, keeps the new ones, raises OnItemsSet.
    void SetItems(std::vector<ItemRefs*> newItems);
    void SetItemState(ItemRefs* item, EnumItemState newState);
    void SetItemState(ItemRefs* item, EnumItemState newState, bool usedByOpponent, bool usedByHint);
    void SetLastMatchedItems(std::vector<ItemRefs*> matched, bool showMatchEffects);
    // Raises OnBeforeSelectedItemSet before assigning, so handlers still see the old selection.
    void SetSelectedItem(ItemRefs* item, bool placeItem);
    // Items matched in this level, those matched before a rebuild included.
    int MatchedItemsCount() const;
    // At least one opened tray place holds no item.
    bool HasFreeOpenedPlace() const;
    // The items in the opened tray places, front to back.
    std::vector<ItemRefs*> ItemsInTray() const;
    // Sends each of the given items that is Placed back into the box (state None, its flags kept).
    // The set is fixed before the first release: each release re-sorts the tray, and a walk over the
    // places would skip the items that move up.
    void ReleaseItems(std::vector<ItemRefs*> trayItems);

protected:
    void Awake() override;

private:
    levels::LevelsFeature* _levels = nullptr;
};

}  // namespace game::items
