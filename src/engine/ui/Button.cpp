/*
 * Turns pointer events into a pressed state and clicks. Down and Up only change _pressed, which
 * CurrentTint reads, while a click event goes through Click() and its checks.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    OnClick.Raise();
    return true;
}

glm::vec4 Button::CurrentTint() const {
    if (!interactable) {
        return disabledColor;
    }
    return _pressed ? pressedColor : normalColor;
}

bool Button::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Button::OnPointerEvent(PointerEventKind kind, PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            _pressed = interactable;
            break;
        case PointerEventKind::Up:
            _pressed = false;
            break;
        case PointerEventKind::Click:
            // Click() stands first so that it runs even when the event is already used; a refused
            // click leaves that mark unchanged.
            event.used = Click() || event.used;
            break;
        default:
            break;
    }
}

}  // namespace engine
