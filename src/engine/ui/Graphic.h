#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// Something the UI draws in its object's rect: a colour (with alpha) and whether the pointer can hit it.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Takes the pointer: a press on it goes to the UI, not to the board behind it.
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
