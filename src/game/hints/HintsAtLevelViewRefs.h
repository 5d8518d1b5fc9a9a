#pragma once

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class View;
}  // namespace engine

namespace game::hints {

// The hint button on the board.
struct HintsAtLevelViewRefs {
    engine::Button* btn = nullptr;
    engine::Label* countText = nullptr;
    engine::GameObject* nonZeroHintsObj = nullptr;  // the count badge, while hints are owned
    engine::GameObject* plusObj = nullptr;          // the plus sign, while none are owned
    engine::View* view = nullptr;
    engine::Transform* hint = nullptr;  // what the shake moves
};

}  // namespace game::hints
