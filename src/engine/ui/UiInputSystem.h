#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Routes the one pointer of the runtime's input to the UI of its scene, once a frame: enter and
// exit as the element under it changes; down, up and click on the topmost element under a press;
// potential drag, begin drag, drag and end drag to the nearest object that drags. A press that lands
// on UI is captured (Input::SetPointerCapturedByUi) until the release, so the board ignores it; a
// press another scene's UI already captured is left alone. It must update before the logics that
// read the pointer (it is created before them).
class UiInputSystem : public Component {
public:
    // Canvas units the pointer moves from its press before a drag begins.
    float dragThreshold = 20.0f;

    // Clicks an element the way the pointer would: a press and a release at the centre of its rect,
    // through the same hit test and handlers. Returns whether a handler took the click (false when
    // the element is inactive, off screen, covered by another element, disabled or takes no click).
    bool ClickObject(GameObject& element);
    // ClickObject on the object at that path of the scene; false when there is none.
    bool ClickPath(std::string_view path);
    // ClickPath through the scene's UI input system; false without one.
    static bool ClickPath(Scene& scene, std::string_view path);
    // A press at the centre of the element's rect reaches it: the element is active, the centre is on
    // the screen, and the hit test there finds the element, a part of it, or an object it lies
    // inside. What ClickObject checks first.
    static bool PressReaches(const Scene& scene, const GameObject& element);

    // The element the pointer is over, the one that took the current press, and the selected one
    // (the last press's taker, kept after the release: the focused text input).
    GameObject* Hovered() const { return Get(_hovered); }
    GameObject* PressTarget() const { return Get(_press); }
    GameObject* Selected() const { return Get(_selected); }
    void ClearSelection() { _selected.reset(); }
    // Makes an element the selected one without a press (a text input taking the keyboard).
    void Select(GameObject& element) { _selected = WeakOf(&element); }
    bool IsTracking() const { return _tracking; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    using Weak = std::weak_ptr<GameObject*>;
    static GameObject* Get(const Weak& weak);
    static Weak WeakOf(GameObject* object);

    void FillEvent(glm::vec2 screenPoint, GameObject* hit);
    void Hover(GameObject* hit);
    void Press(GameObject* hit);
    void Move(GameObject* hit);
    void Release(GameObject* hit);
    void Cancel();

    PointerEvent _event;
    bool _tracking = false;
    Weak _hovered;
    Weak _press;
    Weak _drag;
    Weak _selected;
    std::vector<Weak> _hoverChain;
};

}  // namespace engine
