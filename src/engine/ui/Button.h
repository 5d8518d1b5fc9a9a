#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

namespace engine {

// A UI button. Clicking it raises OnClick when it is interactable and active; the pointer path of the
// window and a script's click by path both come through Click(). Its look (drawn over the images
// and labels of its object and below) takes the normal, pressed or disabled tint.
class Button : public PointerHandler {
public:
    Event<> OnClick;
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Returns whether the click was taken.
    bool Click();
    // The pointer went down on the button and has not come up yet.
    bool IsPressed() const { return _pressed; }
    // The tint of the look now: disabled when not interactable, else pressed or normal.
    glm::vec4 CurrentTint() const;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEvent& event) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine
