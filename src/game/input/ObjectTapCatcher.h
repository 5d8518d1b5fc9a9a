#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace game {

// Turns the pointer on a 3D object's collider (found through the camera's ray, as far as the camera
// draws) into plain events: the pointer enters it, leaves it, is pressed on it, is released after such
// a press, is released on it after such a press (a click), and moves while pressed on it (each frame of
// the drag). A pointer over the UI is over no object.
class ObjectTapCatcher : public engine::Component {
public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;
    engine::Event<> OnDown;
    engine::Event<> OnUp;
    engine::Event<> OnClick;
    engine::Event<> OnDrag;

    uint32_t layerMask = 0xFFFFFFFFu;

    bool IsOver() const { return _over; }
    bool IsPressed() const { return _pressed; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool PointerOver() const;

    bool _over = false;
    bool _pressed = false;
    glm::vec2 _lastPosition{0.0f};
};

}  // namespace game
