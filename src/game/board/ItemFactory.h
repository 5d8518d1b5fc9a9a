#pragma once

#include "game/board/EnumItemState.h"
#include "game/board/ItemModelTemplate.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game::levels {
class PlaceRefs;
}

namespace game::items {

class ItemRefs;
struct ItemsSettings;

// Creates items: the item shell (body, scale transform, model parent) with a model inside.
class ItemFactory {
public:
    struct Spawn {
        std::shared_ptr<const ItemModelTemplate> model;
        int itemId = 0;
        int groupId = 0;
        EnumItemState state = EnumItemState::None;
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};  // Euler degrees
        levels::PlaceRefs* place = nullptr;
    };

    ItemFactory(engine::Scene& scene, engine::Transform* itemsParent, const ItemsSettings& settings)
        : _scene(scene), _itemsParent(itemsParent), _settings(settings) {}

    ItemRefs* Create(const Spawn& spawn) const;

private:
    engine::Scene& _scene;
    engine::Transform* _itemsParent;
    const ItemsSettings& _settings;
};

}  // namespace game::items
