#pragma once

#include "engine/graphics/MeshPart.h"
#include "engine/physics/BodyDesc.h"
#include "game/board/EnumItemTag.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

namespace game::items {

// An item model as authored: its look (coloured primitives), its colliders, its theme, and the
// attitude it shows in the tray. Items are created from it.
struct ItemModelTemplate {
    std::string name;
    EnumItemTag tag = EnumItemTag::None;
    bool dontUse = false;
    float sizeInPercent = 100.0f;
    glm::vec3 rotation{0.0f};  // Euler degrees of the authored rotation
    std::shared_ptr<const std::vector<engine::MeshPart>> parts;
    std::vector<engine::ShapeDesc> colliders;
};

using ItemModelList = std::vector<std::shared_ptr<const ItemModelTemplate>>;

// Both model lists of models.json.
struct ItemModelLibrary {
    ItemModelList models;
    ItemModelList tutorialModels;
};

void Read(engine::DataReader& reader, ItemModelLibrary& library);

}  // namespace game::items
