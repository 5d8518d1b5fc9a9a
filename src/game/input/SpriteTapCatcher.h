#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace game {

// Turns the UI pointer on an image into plain events: enter, exit, down, up, click, and drag and end
// of drag (passing the pointer event). With showLog each callback first logs its name and the
// object's ("Down Joystick"). Made almost invisible (Visible = false) it still takes touches.
class SpriteTapCatcher : public engine::PointerHandler {
public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;
    engine::Event<> OnDown;
    engine::Event<> OnUp;
    engine::Event<> OnClick;
    engine::Event<const engine::PointerEvent&> OnDrag;
    engine::Event<const engine::PointerEvent&> OnEndDrag;
    bool showLog = false;

    // The active state of its own object.
    bool Active() const;
    void SetActive(bool active);
    // Sets only the alpha of the image on the same object: 0.5 when visible, 0.01 when not.
    void SetVisible(bool visible);
    bool Visible() const;

    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEvent& event) override;

private:
    void Trace(const char* prefix) const;
};

}  // namespace game
