#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

class GameObject;

// Delivery of pointer events to the handlers of UI objects.
class UiEvents {
public:
    // Sends the event to every active handler of that kind on the object; returns whether one took it.
    static bool Execute(GameObject* object, PointerEventKind kind, PointerEvent& event);
    // The object itself or its nearest ancestor that has an active handler of that kind, or null.
    static GameObject* FindHandler(GameObject* start, PointerEventKind kind);
    // Sends the event to FindHandler(start, kind); returns that object, or null.
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEvent& event);
    // Sends the event to every ancestor of the object, from its parent up to the root: at each level,
    // every handler of that kind receives the same event.
    static void ExecuteOnAncestors(GameObject& object, PointerEventKind kind, PointerEvent& event);
    static bool HasHandler(const GameObject& object, PointerEventKind kind);
};

}  // namespace engine
