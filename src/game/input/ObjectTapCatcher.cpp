/*
 * Polls the pointer once per update and turns changes between frames into events. PointerOver
 * casts through the camera, and Update compares its result with _over and _pressed from earlier
 * frames.
 */
#include "game/input/ObjectTapCatcher.h"

#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/ScreenQuery.h"

namespace game {
namespace {

bool IsAncestorOrSelf(const engine::GameObject* ancestor, const engine::GameObject* object) {
    // Starts at the object itself, so equal pointers match; a null object matches nothing.
    for (const engine::GameObject* o = object; o; o = o->Parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ObjectTapCatcher::PointerOver() const {
    const engine::Input& input = scene().input();
    auto* camera = scene().Find<engine::CameraComponent>();
    if (!camera || input.PointerCapturedByUi()) {
        return false;
    }
    const auto hit = engine::ScreenQuery(scene(), camera).ObjectAt(input.PointerPosition(), layerMask);
    // The body may sit on this object, on an ancestor (a collider below a body) or below it.
    return hit &&
           (IsAncestorOrSelf(&gameObject(), hit->object) || IsAncestorOrSelf(hit->object, &gameObject()));
}

void ObjectTapCatcher::Update() {
    const engine::Input& input = scene().input();
    const bool over = PointerOver();
    // Hover changes are raised before press changes, so a touch that lands on the object gives
    // OnEnter and then OnDown in one frame.
    if (over && !_over) {
        _over = true;
        OnEnter.Raise();
    } else if (!over && _over) {
        _over = false;
        OnExit.Raise();
    }
    if (input.PointerPressedThisFrame() && over) {
        _pressed = true;
        _lastPosition = input.PointerPosition();
        OnDown.Raise();
    } else if (_pressed && input.PointerDown()) {
        // Only a changed position counts as a drag, and the pointer need not still be over the
        // object.
        if (input.PointerPosition() != _lastPosition) {
            _lastPosition = input.PointerPosition();
            OnDrag.Raise();
        }
    } else if (_pressed && !input.PointerDown()) {
        _pressed = false;
        OnUp.Raise();
        // Releasing elsewhere gives OnUp alone; releasing on the object gives OnUp, then OnClick.
        if (over) {
            OnClick.Raise();
        }
    }
}

void ObjectTapCatcher::OnDisable() {
    // Both flags drop silently: no OnExit or OnUp follows.
    _over = false;
    _pressed = false;
}

}  // namespace game
