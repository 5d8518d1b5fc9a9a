#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::items {

class ItemsFeature;
class ItemRefs;

// Turns touches into moves: selects the item under the finger, places it into the tray when the
// finger lifts, keeps the tray sorted by group, flies tray items to their places and gives released
// items back to the box.
class ItemsMovementLogic : public engine::Component {
public:
    // Orders the tray so items of one group stand together, the biggest group in front.
    void SortTray();
    // Tweens every tray item to its place; only items just taken from the box jump.
    void MoveItemsToPlaces();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ItemRefs* TouchedItem() const;
    void Select(ItemRefs* item);
    void Unselect(bool withPlacing);
    void TryToPlace();
    void OnItemStateSet(ItemRefs* item);
    void MoveToPlace(ItemRefs* item);
    void ReleaseToBox(ItemRefs* item);
    // Puts a released item above the box, within the spawn zone's width, to fall onto the heap.
    void DropIntoBox(ItemRefs* item);
    void MoveItemToPlace(ItemRefs* item);

    ItemsFeature* _items = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    int64_t _dropFrame = -1;
    int _droppedInFrame = 0;
    static constexpr float kDropSpacing = 0.9f;
};

}  // namespace game::items
