/*
 * Switches an item's collider and body together between tray and physics, skipping whichever is
 * missing.
 */
#include "game/board/ItemRefs.h"

#include "engine/physics/RigidBody.h"

namespace game::items {

void ItemRefs::SetHeld(bool held) {
    if (collider) {
        collider->SetTrigger(held);
    }
    if (body) {
        body->SetKinematic(held);
    }
}

}  // namespace game::items
