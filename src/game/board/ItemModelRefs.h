#pragma once

#include "engine/core/Component.h"
#include "game/board/EnumItemTag.h"

#include <memory>

namespace game::items {

struct ItemModelTemplate;

// On a model object: its authored flags and theme.
class ItemModelRefs : public engine::Component {
public:
    explicit ItemModelRefs(std::shared_ptr<const ItemModelTemplate> source);

    bool dontUse;
    float sizeInPercent;
    EnumItemTag tag;
    std::shared_ptr<const ItemModelTemplate> source;
};

}  // namespace game::items
