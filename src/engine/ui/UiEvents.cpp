/*
 * Finds the handlers on a UI object and hands them a pointer event, either on that object, on the
 * nearest one up the parent chain that has a handler, or on all ancestors. HandlersOf decides in
 * one place who counts: the component must be a PointerHandler, be active and enabled, and accept
 * the kind.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {
namespace {

std::vector<PointerHandler*> HandlersOf(const GameObject& object, PointerEventKind kind) {
    std::vector<PointerHandler*> out;
    for (auto& c : object.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(c.get());
        if (handler && handler->IsActiveAndEnabled() && handler->Handles(kind)) {
            out.push_back(handler);
        }
    }
    return out;
}

}  // namespace

bool UiEvents::HasHandler(const GameObject& object, PointerEventKind kind) {
    return !HandlersOf(object, kind).empty();
}

bool UiEvents::Execute(GameObject* object, PointerEventKind kind, PointerEvent& event) {
    if (!object || object->IsDestroyed()) {
        return false;
    }
    // Collected first: a handler may add or remove components while it runs.
    const auto handlers = HandlersOf(*object, kind);
    for (PointerHandler* handler : handlers) {
        handler->OnPointerEvent(kind, event);
    }
    // Tells that a handler was called, not that it set event.used.
    return !handlers.empty();
}

GameObject* UiEvents::FindHandler(GameObject* start, PointerEventKind kind) {
    for (GameObject* o = start; o; o = o->Parent()) {
        // A disabled handler does not stop the climb, so the event can go to a parent that handles
        // the kind.
        if (HasHandler(*o, kind)) {
            return o;
        }
    }
    return nullptr;
}

GameObject* UiEvents::ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEvent& event) {
    GameObject* target = FindHandler(start, kind);
    Execute(target, kind, event);
    return target;
}

void UiEvents::ExecuteOnAncestors(GameObject& object, PointerEventKind kind, PointerEvent& event) {
    for (GameObject* o = object.Parent(); o; o = o->Parent()) {
        Execute(o, kind, event);
    }
}

}  // namespace engine
