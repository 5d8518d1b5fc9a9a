/*
 * Turns the scene's one pointer into UI events. Each Update hit-tests the pointer, fills the
 * shared _event, brings the hover up to date and then follows a press through Press, Move and
 * Release; ClickObject reuses Press for a synthetic click and sends the up and click itself.
 * Handlers receive _event as it stands, so FillEvent has to run before them. The pressed, dragged,
 * hovered and selected objects are kept as weak references and looked up at each use, so an
 * expired one reads as null.
 */
#include "engine/ui/UiInputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// Walks up from the object to its root; a null object is below nothing, so the result is false.
bool IsSelfOrBelow(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

// Runs from the object up to its root, and is empty for null; Hover reads it backwards to get the
// outermost first.
std::vector<GameObject*> ChainOf(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o; o = o->Parent()) {
        chain.push_back(o);
    }
    return chain;
}

glm::vec2 CentreOf(const GameObject& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    return (rect ? rect->ScreenRect() : Rect{}).Center();
}

// Accepts both directions: a hit on a label inside a button reaches the button, and a hit on a
// panel that contains the element counts too. A null hit reaches nothing.
bool Reaches(const GameObject* hit, const GameObject& element) {
    return IsSelfOrBelow(hit, element) || (hit && IsSelfOrBelow(&element, *hit));
}

// A finger presses only on the screen: an element laid out beyond its edge (a page of a strip that
// is turned away) is out of reach even though its rect holds the point.
bool OnScreen(const Scene& scene, glm::vec2 point) {
    // The far edges are excluded: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
    const auto& screen = scene.runtime().screen;
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.width) &&
           point.y < static_cast<float>(screen.height);
}

// The UI of a scene drawn above this one that lies under the point: the services' overlay scenes
// (a full-screen ad) lie above every game scene, and the top scene's UI takes a press before any
// scene under it (SceneStack::Step updates them from the top down). Null when nothing above is there.
GameObject* CoveringFromAbove(const Scene& scene, glm::vec2 point) {
    const std::vector<Scene*> overlays = scene.runtime().services.Overlays();
    auto above = std::find(overlays.begin(), overlays.end(), &scene);
    // An overlay scene is covered only by the overlays after it in the list; a scene that is not
    // an overlay is below them all. With overlays A, B, C and this scene being B, only C is
    // tested.
    above = above == overlays.end() ? overlays.begin() : above + 1;
    // Goes from the last overlay down to the one at above, so the topmost hit is returned.
    for (auto it = overlays.rbegin(); it != std::make_reverse_iterator(above); ++it) {
        if ((*it)->Find<UiInputSystem>()) {
            if (GameObject* hit = UiRaycaster::Raycast(**it, point)) {
                return hit;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool UiInputSystem::PressReaches(const Scene& scene, const GameObject& element) {
    const glm::vec2 point = CentreOf(element);
    return element.ActiveInHierarchy() && OnScreen(scene, point) && !CoveringFromAbove(scene, point) &&
           Reaches(UiRaycaster::Raycast(scene, point), element);
}

// The weak reference watches a shared cell that holds the object's pointer; once that cell is gone
// the lock fails and the result is null.
GameObject* UiInputSystem::Get(const Weak& weak) {
    auto alive = weak.lock();
    return alive ? *alive : nullptr;
}

UiInputSystem::Weak UiInputSystem::WeakOf(GameObject* object) {
    return object ? object->WeakRef() : Weak{};
}

void UiInputSystem::FillEvent(glm::vec2 screenPoint, GameObject* hit) {
    // The position is in units of the canvas the hit lies in; with no hit, a canvas of the scene
    // serves, and without one the screen point is used unchanged.
    const Canvas* canvas = hit ? hit->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) {
        canvas = scene().Find<Canvas>();
    }
    const glm::vec2 position = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
    // Must come before position is overwritten, which still holds the point of the previous fill:
    // from (100, 50) to (112, 50) the delta is (12, 0).
    _event.delta = position - _event.position;
    _event.position = position;
    _event.screenPosition = screenPoint;
    _event.hit = hit;
    _event.pointerPress = Get(_press);
    _event.pointerDrag = Get(_drag);
    _event.used = false;
}

void UiInputSystem::Update() {
    Input& input = scene().input();
    const glm::vec2 point = input.PointerPosition();
    GameObject* hit = UiRaycaster::Raycast(scene(), point);
    FillEvent(point, hit);
    // Hover goes before Press, so an element gets its enter before the down of the same frame.
    Hover(hit);
    if (input.PointerPressedThisFrame()) {
        // Another scene's UI on top took this press already.
        if (!input.PointerCapturedByUi()) {
            Press(hit);
        }
    } else if (_tracking && input.PointerDown()) {
        Move(hit);
    }
    // A separate test, not an else of the press, so a tap that begins and ends within one frame is
    // both pressed and released here.
    if (!input.PointerDown() && (_tracking || input.PointerReleasedThisFrame())) {
        if (_tracking) {
            // Runs before the capture is lifted, so up and click handlers still find the pointer
            // captured.
            Release(hit);
        }
        input.SetPointerCapturedByUi(false);
    }
}

void UiInputSystem::OnDisable() {
    // A press under way would otherwise get neither its up nor its end of drag, as Update is what
    // delivers them.
    Cancel();
}

void UiInputSystem::Hover(GameObject* hit) {
    std::vector<GameObject*> now = ChainOf(hit);
    std::vector<GameObject*> before;
    for (auto& weak : _hoverChain) {
        if (GameObject* o = Get(weak)) {
            before.push_back(o);
        }
    }
    // Only objects missing from the new chain get an exit, innermost first. Moving from a button
    // to the panel around it exits the button alone, since the panel is in both chains.
    for (GameObject* o : before) {
        if (std::find(now.begin(), now.end(), o) == now.end()) {
            UiEvents::Execute(o, PointerEventKind::Exit, _event);
        }
    }
    // Outermost first, as entering a panel comes before entering the button on it.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) == before.end()) {
            UiEvents::Execute(*it, PointerEventKind::Enter, _event);
        }
    }
    _hoverChain.clear();
    for (GameObject* o : now) {
        _hoverChain.push_back(WeakOf(o));
    }
    _hovered = WeakOf(hit);
}

void UiInputSystem::Press(GameObject* hit) {
    _tracking = true;
    _event.pressPosition = _event.position;
    // The jump from the last hover position to the press point is not movement of this press.
    _event.delta = glm::vec2(0.0f);
    _event.dragging = false;
    _event.eligibleForClick = true;
    // Any hit captures the pointer, even one with no handler; a press on no UI leaves it free.
    scene().input().SetPointerCapturedByUi(hit != nullptr);

    GameObject* pressed = UiEvents::ExecuteHierarchy(hit, PointerEventKind::Down, _event);
    // An object that handles click but not down still has to become the press target, because
    // Release clicks only that target.
    if (!pressed) {
        pressed = UiEvents::FindHandler(hit, PointerEventKind::Click);
    }
    _press = WeakOf(pressed);
    // A press that finds no taker clears the selection.
    _selected = WeakOf(pressed);
    // Looked up apart from the press target: on a button inside a scroll view, the button is
    // pressed and the view is the one to drag.
    GameObject* drag = UiEvents::FindHandler(hit, PointerEventKind::Drag);
    _drag = WeakOf(drag);
    _event.pointerPress = pressed;
    _event.pointerDrag = drag;
    if (drag) {
        UiEvents::Execute(drag, PointerEventKind::InitializePotentialDrag, _event);
    }
}

void UiInputSystem::Move(GameObject*) {
    GameObject* drag = Get(_drag);
    if (!drag) {
        return;
    }
    // With a threshold of 20, a pointer moved by (12, 16) from its press has gone exactly 20 and
    // starts the drag.
    if (!_event.dragging && glm::length(_event.TotalDelta()) >= dragThreshold) {
        _event.dragging = true;
        UiEvents::Execute(drag, PointerEventKind::BeginDrag, _event);
        // A drag that starts on a button inside a scroll view takes the press from the button.
        GameObject* pressed = Get(_press);
        if (pressed && pressed != drag) {
            UiEvents::Execute(pressed, PointerEventKind::Up, _event);
            _press.reset();
            _event.pointerPress = nullptr;
        }
        // Also dropped when the pressed object is the dragged one, so a drag does not end in a
        // click.
        _event.eligibleForClick = false;
    }
    if (_event.dragging && _event.delta != glm::vec2(0.0f)) {
        UiEvents::Execute(drag, PointerEventKind::Drag, _event);
    }
}

void UiInputSystem::Release(GameObject* hit) {
    GameObject* pressed = Get(_press);
    if (pressed) {
        UiEvents::Execute(pressed, PointerEventKind::Up, _event);
        // Up is sent wherever the pointer is released, but click needs the nearest click handler
        // under it to be the press target: sliding off a button before letting go gives no click.
        if (_event.eligibleForClick && UiEvents::FindHandler(hit, PointerEventKind::Click) == pressed) {
            UiEvents::Execute(pressed, PointerEventKind::Click, _event);
        }
    }
    if (_event.dragging) {
        UiEvents::Execute(Get(_drag), PointerEventKind::EndDrag, _event);
    }
    _tracking = false;
    _event.dragging = false;
    _event.eligibleForClick = false;
    _press.reset();
    _drag.reset();
}

// Ends a press without a click: the target gets its up, a running drag its end, and the capture is
// lifted here because no release will follow.
void UiInputSystem::Cancel() {
    if (_tracking) {
        if (GameObject* pressed = Get(_press)) {
            UiEvents::Execute(pressed, PointerEventKind::Up, _event);
        }
        if (_event.dragging) {
            UiEvents::Execute(Get(_drag), PointerEventKind::EndDrag, _event);
        }
        scene().input().SetPointerCapturedByUi(false);
    }
    _tracking = false;
    _event.dragging = false;
    _press.reset();
    _drag.reset();
}

bool UiInputSystem::ClickObject(GameObject& element) {
    if (!element.ActiveInHierarchy()) {
        Log::Warning("UI click on {}: it is not active", element.Path());
        return false;
    }
    const glm::vec2 point = CentreOf(element);
    if (const GameObject* cover = CoveringFromAbove(scene(), point)) {
        Log::Warning("UI click on {}: the point ({}, {}) is covered by {} of the scene {}", element.Path(),
                     point.x, point.y, cover->Path(), cover->scene().Name());
        return false;
    }
    GameObject* hit = OnScreen(scene(), point) ? UiRaycaster::Raycast(scene(), point) : nullptr;
    if (!Reaches(hit, element)) {
        Log::Warning("UI click on {}: the point ({}, {}) is on {}", element.Path(), point.x, point.y,
                     hit ? hit->Path() : std::string("no UI"));
        return false;
    }
    // The synthetic click uses the same _event, _press and _drag as the real pointer, so a press
    // under way is ended first.
    if (_tracking) {
        Cancel();
    }
    Input& input = scene().input();
    // Read after Cancel, which lifts this scene's own capture; what remains is put back at the
    // end, as the real pointer has not changed.
    const bool capturedBefore = input.PointerCapturedByUi();
    FillEvent(point, hit);
    Press(hit);
    // Filled again to set used back to false, so a down handler that took the event does not count
    // as the click being taken.
    FillEvent(point, hit);
    GameObject* pressed = Get(_press);
    bool taken = false;
    if (pressed) {
        UiEvents::Execute(pressed, PointerEventKind::Up, _event);
        if (UiEvents::FindHandler(hit, PointerEventKind::Click) == pressed) {
            UiEvents::Execute(pressed, PointerEventKind::Click, _event);
            taken = _event.used;
        }
    }
    _tracking = false;
    _press.reset();
    _drag.reset();
    input.SetPointerCapturedByUi(capturedBefore);
    return taken;
}

bool UiInputSystem::ClickPath(std::string_view path) {
    GameObject* element = scene().FindObject(path);
    if (!element) {
        Log::Warning("UI click: no element at {}", path);
        return false;
    }
    return ClickObject(*element);
}

bool UiInputSystem::ClickPath(Scene& scene, std::string_view path) {
    auto* system = scene.Find<UiInputSystem>();
    return system && system->ClickPath(path);
}

}  // namespace engine
