#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// What the UI's pointer does, in the order a press goes through them.
enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

// The pointer as UI handlers see it. Positions are canvas units (y up) of the canvas under the
// pointer; screenPosition is in pixels (top-left origin, y down).
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 screenPosition{0.0f};
    GameObject* hit = nullptr;           // the raycast target under the pointer now
    GameObject* pointerPress = nullptr;  // the object that took the press (its Down or Click handler)
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // Set by a handler that took the event (a button that clicked).
    bool used = false;

    // Movement since the press.
    glm::vec2 TotalDelta() const { return position - pressPosition; }
};

}  // namespace engine
