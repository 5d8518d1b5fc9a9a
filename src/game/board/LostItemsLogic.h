#pragma once

#include "engine/core/Component.h"

namespace game::levels {
class LevelsFeature;
}

namespace game::items {

class ItemsFeature;

// Puts an item that was flung out of the box and fell past the floor back into the box: a lost item
// would leave its group unmatchable and the level unwinnable.
class LostItemsLogic : public engine::Component {
public:
    static constexpr float kLostBelowY = -3.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    ItemsFeature* _items = nullptr;
    levels::LevelsFeature* _levels = nullptr;
};

}  // namespace game::items
