#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A pop-up or panel of the UI that is shown and hidden as a whole (its object is activated and
// deactivated; the animation of the look is the renderer's business).
class View : public Component {
public:
    void Show();
    void Hide();
    bool IsShown() const;

    Event<> OnShown;
    Event<> OnHidden;
};

}  // namespace engine
