#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

// A physical contact as the collision relay reports it: the other body's object and how fast the
// two moved against each other when it was reported.
struct Collision {
    engine::GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace game
