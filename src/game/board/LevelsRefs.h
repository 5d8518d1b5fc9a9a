/*
 * Groups raw pointers to the board's scene objects so that board code can receive them as one
 * value. The pointers start null and the floor list empty, and the struct neither creates nor
 * deletes what they point to.
 */
#pragma once

#include <vector>

namespace engine {
class Transform;
class CameraComponent;
class View;
class GameObject;
class MeshRenderer;
class Button;
}  // namespace engine

namespace game::levels {

struct BoxRefs {
    engine::Transform* leftWall = nullptr;
    engine::Transform* rightWall = nullptr;
};

// The scene objects the board works with.
struct LevelsRefs {
    BoxRefs box;
    engine::CameraComponent* camera = nullptr;
    engine::Transform* itemsParent = nullptr;
    engine::View* shade = nullptr;
    engine::GameObject* debugConsole = nullptr;
    std::vector<engine::MeshRenderer*> floors;
    engine::Transform* placesParent = nullptr;
    engine::Button* openPlaceBtn = nullptr;
};

}  // namespace game::levels
