#pragma once

#include "engine/core/Component.h"

namespace game::items {
class ItemRefs;
}

namespace game::levels {

// One slot of the tray.
class PlaceRefs : public engine::Component {
public:
    int placeId = 0;
    items::ItemRefs* item = nullptr;
    bool isClosed = false;
};

}  // namespace game::levels
