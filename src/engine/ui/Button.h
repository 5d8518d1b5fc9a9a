#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A UI button. Clicking it raises OnClick when it is interactable and active; the pointer path of the
// window and a script's click by path both come through Click().
class Button : public Component {
public:
    Event<> OnClick;
    bool interactable = true;

    // Returns whether the click was taken.
    bool Click();
};

}  // namespace engine
