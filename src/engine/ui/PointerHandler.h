#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

// A UI component that takes pointer events. The UI input system sends each kind of event to the
// nearest object (the one under the pointer, or an ancestor) that has a handler of that kind.
class PointerHandler : public Component {
public:
    // Whether this component takes events of that kind (a fixed property of its type).
    virtual bool Handles(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, PointerEvent& event) = 0;
};

}  // namespace engine
