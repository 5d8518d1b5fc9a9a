/*
 * Lets the engine's button handle each pointer event first, then tracks the press and raises its
 * own events.
 */
#include "game/input/MyButton.h"

namespace game {

void MyButton::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEvent& event) {
    engine::Button::OnPointerEvent(kind, event);
    if (kind == engine::PointerEventKind::Down) {
        isPressed = true;
        OnDown.Raise();
    } else if (kind == engine::PointerEventKind::Up) {
        isPressed = false;
        OnUp.Raise();
    }
}

void MyButton::OnDisable() {
    engine::Button::OnDisable();
    // A press cut short by disabling is forgotten without raising OnUp.
    isPressed = false;
}

}  // namespace game
