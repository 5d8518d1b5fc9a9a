/*
 * Moves items between the box and the tray. Update turns the pointer into a selection; lifting the
 * finger ends it, and the event raised on the way lets TryToPlace set the item to Placed. The
 * change of state comes back through OnItemStateSet, which links the item with a place or drops it
 * into the box, and then the tray is sorted and its items fly to where they belong. Items and
 * places point at each other, and the sort relies on both pointers agreeing.
 */
#include "game/board/ItemsMovementLogic.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ScreenQuery.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>
#include <map>

namespace game::items {

void ItemsMovementLogic::Awake() {
    _items = scene().Find<ItemsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void ItemsMovementLogic::OnEnable() {
    _subscriptions.push_back(_items->OnBeforeSelectedItemSet.Subscribe([this] { TryToPlace(); }));
    _subscriptions.push_back(
        _items->OnItemStateSet.Subscribe([this](ItemRefs* item) { OnItemStateSet(item); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] {
        // The gap left by a match stays open for this long, unless a placement or a release sorts
        // the tray sooner.
        DelayedCall(_items->settings.matchEffect.afterMatchDelay, [this] {
            SortTray();
            MoveItemsToPlaces();
        });
    }));
}

void ItemsMovementLogic::OnDisable() {
    _subscriptions.clear();
}

void ItemsMovementLogic::Update() {
    // While time stands still the selection is left as it is, so a finger lifted during a pause is
    // acted on once time runs again.
    if (scene().time().Scale() == 0.0f) {
        return;
    }
    const engine::Input& input = scene().input();
    // Runs each frame while the pointer is held, so a finger sliding onto another free item moves
    // the selection there without placing the first. If the UI has captured a held pointer,
    // neither branch runs and the selection stays.
    if (input.PointerDown() && !input.PointerCapturedByUi()) {
        ItemRefs* touched = TouchedItem();
        if (_items->selectedItem && touched != _items->selectedItem) {
            Unselect(false);
        }
        if (!touched || touched == _items->selectedItem || touched->state != EnumItemState::None) {
            return;
        }
        Select(touched);
    } else if (!input.PointerDown() && _items->selectedItem) {
        Unselect(true);
    }
}

ItemRefs* ItemsMovementLogic::TouchedItem() const {
    return engine::ScreenQuery(scene(), _levels->refs.camera)
        .ComponentAt<ItemRefs>(scene().input().PointerPosition(), _items->settings.itemsLayer);
}

void ItemsMovementLogic::Select(ItemRefs* item) {
    _items->SetSelectedItem(item, false);
    const float s = _items->settings.itemScaleWhenSelected;
    engine::DoScale(scene().Tweens(), *item->toScale, glm::vec3(s),
                    _items->settings.itemScaleTimeWhenSelected);
}

void ItemsMovementLogic::Unselect(bool withPlacing) {
    ItemRefs* item = _items->selectedItem;
    // Taken meanwhile by a hint or the opponent: the selection stays until another item is touched.
    if (item->state != EnumItemState::None) {
        return;
    }
    // The growth started by Select may still be running, and both tweens would set the same scale.
    scene().Tweens().Kill(item->toScale);
    engine::DoScale(scene().Tweens(), *item->toScale, glm::vec3(1.0f),
                    _items->settings.itemScaleTimeWhenSelected);
    _items->SetSelectedItem(nullptr, withPlacing);
}

void ItemsMovementLogic::TryToPlace() {
    ItemRefs* item = _items->selectedItem;
    // Checked at the moment of letting go, because things may have changed while the finger was
    // down: the level may have ended, the item may have been taken or the last free place filled.
    if (_levels->state != levels::EnumLevelState::Running || !item || !_items->placeSelectedItem ||
        item->state != EnumItemState::None || _items->catchDisabled || scene().time().Scale() == 0.0f ||
        !_items->HasFreeOpenedPlace()) {
        return;
    }
    _items->SetItemState(item, EnumItemState::Placed, false, false);
}

void ItemsMovementLogic::OnItemStateSet(ItemRefs* item) {
    if (item->state == EnumItemState::Placed) {
        MoveToPlace(item);
    }
    // The previous state tells a release from other changes to None, so an item that was not in
    // the tray is not dropped from above.
    if (item->state == EnumItemState::None && item->prevState == EnumItemState::Placed) {
        ReleaseToBox(item);
    }
}

void ItemsMovementLogic::MoveToPlace(ItemRefs* item) {
    if (item->place) {
        return;  // already holds a place (set Placed twice): keep it
    }
    for (levels::PlaceRefs* place : _levels->OpenedPlaces()) {
        if (!place->item) {
            // The first free place is just a way into the tray; SortTray may move the item on at
            // once.
            place->item = item;
            item->place = place;
            item->movedFromField = true;
            break;
        }
    }
    SortTray();
    MoveItemsToPlaces();
}

void ItemsMovementLogic::ReleaseToBox(ItemRefs* item) {
    // Physics takes the body back and the flight is stopped before the teleport; a tween left
    // running would carry the item off again.
    item->SetHeld(false);
    scene().Tweens().Kill(&item->transform());
    DropIntoBox(item);
    scene().Tweens().Kill(item->toScale);
    engine::DoScale(scene().Tweens(), *item->toScale, glm::vec3(1.0f),
                    _items->settings.itemScaleTimeWhenKicked);
    if (item->place) {
        // Must come before SortTray, which gathers items from the places and would sort this one
        // back in.
        item->place->item = nullptr;
        item->place = nullptr;
    }
    SortTray();
    MoveItemsToPlaces();
}

void ItemsMovementLogic::DropIntoBox(ItemRefs* item) {
    if (!item->body) {
        return;
    }
    // Nothing stands under the tray: where the item is, it would fall out of the world.
    const int64_t frame = scene().time().FrameCount();
    // Counts the drops of the current frame and starts afresh in a new one. With a zone height of
    // 8, the third drop of a frame starts at 8 + 2 * 0.9 = 9.8.
    if (frame != _dropFrame) {
        _dropFrame = frame;
        _droppedInFrame = 0;
    }
    const auto& zone = _levels->settings;
    glm::vec3 drop = item->transform().Position();
    // Keeps x as near as the zone allows: with a width of 6, an item at 4 drops at 3.
    drop.x = std::clamp(drop.x, -zone.spawnZoneWidth / 2, zone.spawnZoneWidth / 2);
    drop.z = 0.0f;
    // Items released together fall one above the other, so none starts inside another.
    drop.y = zone.spawnZoneHeight + static_cast<float>(_droppedInFrame++) * kDropSpacing;
    item->body->Teleport(drop, item->transform().Rotation());
}

void ItemsMovementLogic::SortTray() {
    const auto opened = _levels->OpenedPlaces();
    std::vector<ItemRefs*> inTray;
    for (levels::PlaceRefs* place : opened) {
        if (place->item) {
            inTray.push_back(place->item);
        }
    }
    std::map<int, int> countPerGroup;
    for (ItemRefs* item : inTray) {
        ++countPerGroup[item->groupId];
    }
    struct Keyed {
        ItemRefs* item;
        double key;
    };
    std::vector<Keyed> keyed;
    for (ItemRefs* item : inTray) {
        // The size of the group outweighs the rest, and the place id keeps the present order among
        // equals. Groups A, B, B at place ids 0, 1, 2 get 100000, 199999 and 199998, so the tray
        // becomes B, B, A.
        double key = countPerGroup[item->groupId] * 100000.0;
        // Items a hint brought stand in the order of their x in the world.
        if (item->usedByHint) {
            // Higher keys come first, so a smaller x stands further forward: x = -2 adds 200, x =
            // 1 takes off 100.
            key += -100.0 * item->transform().Position().x;
        }
        key -= item->place->placeId;
        keyed.push_back({item, key});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    for (size_t i = 0; i < opened.size(); ++i) {
        // Each opened place is written again, those past the last item with null; an old pointer
        // left there would put one item in two places.
        ItemRefs* item = i < keyed.size() ? keyed[i].item : nullptr;
        opened[i]->item = item;
        if (item) {
            item->place = opened[i];
        }
    }
    // The pointers are settled by now, but the items have yet to fly: the callers here move them
    // afterwards.
    _items->OnItemsSortedAtPlaces.Raise();
}

void ItemsMovementLogic::MoveItemsToPlaces() {
    for (ItemRefs* item : _items->items) {
        if (item->place) {
            MoveItemToPlace(item);
        }
    }
}

void ItemsMovementLogic::MoveItemToPlace(ItemRefs* item) {
    const auto& s = _items->settings;
    // Held first, so physics does not move the body against the tweens.
    item->SetHeld(true);
    engine::Transform& body = item->transform();
    const glm::vec3 target = item->place->transform().Position() + s.itemOffsetAtPlace;
    // At speed 20 a distance of 4 takes 0.2 seconds; a distance of 12 would take 0.6 and is cut to
    // a limit of, say, 0.4. The settings refuse a speed of 0, which would divide by zero here.
    const float duration =
        std::min(s.itemMaxMoveToPlaceTime, glm::distance(body.Position(), target) / s.itemMoveToPlaceSpeed);
    auto& tweens = scene().Tweens();
    // Each sort sends all the tray items off anew, so an earlier flight may still be under way and
    // has to end first.
    tweens.Kill(&body);
    const bool fromField = item->movedFromField;
    const float delay = fromField ? s.punchScaleTimeWhenClicked : 0.0f;
    engine::DoJump(tweens, body, target, fromField ? s.jumpToPlacePower : 0.0f, 1, duration).SetDelay(delay);
    engine::DoRotate(tweens, body, item->startRotation, duration).SetDelay(delay);
    engine::DoScale(tweens, *item->toScale, glm::vec3(s.itemScaleWhenPlaced), duration).SetDelay(delay);
    engine::Ref<ItemRefs> ref(item);
    // Cleared a little later and not at once, so a second call within 0.1 seconds still makes the
    // item jump.
    DelayedCall(0.1f, [ref] {
        if (ItemRefs* alive = ref.Get()) {
            alive->movedFromField = false;
        }
    });
}

}  // namespace game::items
