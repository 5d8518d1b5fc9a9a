#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace game {

// A button that also reports the press itself: pressed (isPressed set, then OnDown) and released
// (isPressed cleared, then OnUp), besides its click.
class MyButton : public engine::Button {
public:
    engine::Event<> OnDown;
    engine::Event<> OnUp;
    bool isPressed = false;

    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEvent& event) override;

protected:
    void OnDisable() override;
};

}  // namespace game
