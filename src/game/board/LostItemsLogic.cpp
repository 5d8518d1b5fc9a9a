/*
 * Returns items that dropped out of the box. On every 15th frame it scans the item list and
 * teleports those at or below the lost height back to the spawn zone's height.
 */
#include "game/board/LostItemsLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

namespace game::items {

namespace {
constexpr int kCheckEveryFrames = 15;
}

void LostItemsLogic::Awake() {
    _items = scene().Find<ItemsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void LostItemsLogic::Update() {
    if (scene().time().FrameCount() % kCheckEveryFrames != 0) {
        return;
    }
    for (ItemRefs* item : _items->items) {
        // Only items in state None that have a body are moved; one in another state is left alone
        // however low it is.
        if (item->state != EnumItemState::None || !item->body ||
            item->transform().Position().y > kLostBelowY) {
            continue;
        }
        engine::Log::Warning("Items: Item{} fell out of the box and is put back", item->itemId);
        // The target is the centre line, x and z both 0; the item keeps its rotation.
        item->body->Teleport(glm::vec3(0.0f, _levels->settings.spawnZoneHeight, 0.0f),
                             item->transform().Rotation());
    }
}

}  // namespace game::items
