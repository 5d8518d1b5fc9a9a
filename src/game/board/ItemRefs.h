#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "game/board/EnumItemState.h"

#include <glm/vec3.hpp>

namespace engine {
class RigidBody;
class Collider;
class Transform;
}  // namespace engine

namespace game::levels {
class PlaceRefs;
}

namespace game::items {

class ItemModelRefs;

// The shell of one item: its body, the transform the scale tweens drive, its group and its state.
class ItemRefs : public engine::Component {
public:
    engine::RigidBody* body = nullptr;
    engine::Transform* modelParent = nullptr;
    engine::Transform* toScale = nullptr;
    engine::Collider* collider = nullptr;
    ItemModelRefs* model = nullptr;
    int itemId = 0;
    int groupId = 0;
    glm::vec3 startRotation{0.0f};
    EnumItemState prevState = EnumItemState::None;
    EnumItemState state = EnumItemState::None;
    bool usedByOpponent = false;
    bool usedByHint = false;
    engine::DateTime stateChangedTime;
    levels::PlaceRefs* place = nullptr;
    bool movedFromField = false;

    // Makes the item a kinematic trigger (flying, or in the tray) or gives it back to physics.
    void SetHeld(bool held);
};

}  // namespace game::items
