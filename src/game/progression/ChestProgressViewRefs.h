#pragma once

#include "game/progression/ChestLocalData.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace game::progression {

// One chest's view on the lobby's main page: its button, the "collect" sign of a full chest and the
// bar of one still filling, with its fill and its "{0}/{1}" label.
struct ChestProgressViewRefs {
    engine::Button* btn = nullptr;
    EnumChest chest = EnumChest::None;
    engine::GameObject* collectObj = nullptr;
    engine::RectTransform* fillImage = nullptr;
    engine::GameObject* inProgressObj = nullptr;
    engine::Label* progressText = nullptr;
    // The fill's width (canvas units) at an empty and at a full chest.
    glm::vec2 fillImageWidthRange{0.0f};
};

// The chests' views.
struct ChestsRefs {
    std::vector<ChestProgressViewRefs> chestProgresses;
};

}  // namespace game::progression
