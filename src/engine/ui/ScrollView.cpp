/*
 * Moves a content rect under a viewport by dragging and then by inertia. A press clears the speed,
 * the begin of a drag records the starting points, each drag places the content relative to them
 * and updates the speed, and Update spends that speed after release. All movement goes through
 * MoveContentTo, which clamps and reports it. Positions and speeds are in the layout space of the
 * content's parent, while pointer events and clamping use canvas units, hence the divisions by
 * ContentParentScale.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

RectTransform* ScrollView::Content() {
    if (!content && !contentPath.empty()) {
        if (GameObject* o = gameObject().Find(contentPath)) {
            content = o->GetComponent<RectTransform>();
        }
    }
    return content;
}

RectTransform* ScrollView::Viewport() {
    if (!viewport && !viewportPath.empty()) {
        if (GameObject* o = gameObject().Find(viewportPath)) {
            viewport = o->GetComponent<RectTransform>();
        }
    }
    // The fallback is not stored, so a viewport that appears at the path later is still picked up.
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

bool ScrollView::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::InitializePotentialDrag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void ScrollView::OnPointerEvent(PointerEventKind kind, PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::InitializePotentialDrag:
            OnInitializePotentialDrag(event);
            break;
        case PointerEventKind::BeginDrag:
            OnBeginDrag(event);
            break;
        case PointerEventKind::Drag:
            OnDrag(event);
            break;
        case PointerEventKind::EndDrag:
            OnEndDrag(event);
            break;
        default:
            break;
    }
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) {
    // Pressing catches gliding content even if no drag follows.
    _velocity = glm::vec2(0.0f);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    RectTransform* c = Content();
    if (!c) {
        return;
    }
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    // The drag is measured from the press, so the distance of the drag threshold is not lost.
    _pointerStart = event.pressPosition;
    _contentStart = c->anchoredPosition;
    _lastPosition = c->anchoredPosition;
    OnBeginDragEvent.Raise(event);
    // Applies the distance already covered at once: pressed at 100 and begun at 110, the content
    // moves 10. Listeners get the begin event before this first drag event.
    OnDrag(event);
}

void ScrollView::OnDrag(PointerEvent& event) {
    RectTransform* c = Content();
    if (!_dragging || !c) {
        return;
    }
    const glm::vec2 moved = event.position - _pointerStart;
    const glm::vec2 local(moved.x / ContentParentScale(0), moved.y / ContentParentScale(1));
    // Placing from the start point rather than adding steps keeps clamped movement from building
    // up: when the pointer comes back, the content is where the drag began.
    MoveContentTo(_contentStart + local);
    const float dt = scene().time().UnscaledDeltaTime();
    if (dt > 0.0f) {
        const glm::vec2 frameVelocity = (c->anchoredPosition - _lastPosition) / dt;
        // Weights the newest frame at 80% to smooth jitter: from rest, two frames at 100 units per
        // second give 80, then 96.
        _velocity = glm::mix(_velocity, frameVelocity, 0.8f);
    }
    _lastPosition = c->anchoredPosition;
    OnDragEvent.Raise(event);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (!_dragging) {
        return;
    }
    // The speed is kept here, for Update to glide on.
    _dragging = false;
    OnEndDragEvent.Raise(event);
}

void ScrollView::StopMovement() {
    _velocity = glm::vec2(0.0f);
    if (RectTransform* c = Content()) {
        // Moving to the current position changes nothing but the clamping.
        MoveContentTo(c->anchoredPosition);
    }
}

void ScrollView::Update() {
    RectTransform* c = Content();
    if (_dragging || !inertia || !c || glm::length(_velocity) < 1.0f) {
        return;
    }
    const float dt = scene().time().UnscaledDeltaTime();
    const glm::vec2 before = c->anchoredPosition;
    MoveContentTo(before + _velocity * dt);
    const glm::vec2 travelled = c->anchoredPosition - before;
    for (int axis = 0; axis < 2; ++axis) {
        // A bound stops the glide along that axis.
        if (std::abs(travelled[axis]) < std::abs(_velocity[axis] * dt) * 0.5f) {
            _velocity[axis] = 0.0f;
        }
    }
    // The power of dt makes the slowdown independent of frame rate: 600 falls to 81 after one
    // second at 0.135, however many frames that took.
    _velocity *= std::pow(decelerationRate, dt);
}

void ScrollView::MoveContentTo(glm::vec2 position) {
    // Callers must have checked that Content() is not null.
    RectTransform* c = Content();
    const glm::vec2 before = c->anchoredPosition;
    if (horizontal) {
        c->anchoredPosition.x = position.x;
    }
    if (vertical) {
        c->anchoredPosition.y = position.y;
    }
    // Measured after the tentative move, since the clamp reads the content's actual rect.
    const glm::vec2 shift = ClampOffset();
    c->anchoredPosition += glm::vec2(shift.x / ContentParentScale(0), shift.y / ContentParentScale(1));
    // Compares the final position, so pushing against a bound raises no event.
    if (c->anchoredPosition != before) {
        OnValueChanged.Raise(c->anchoredPosition);
    }
}

glm::vec2 ScrollView::ClampOffset() const {
    // The lookups store the pointers they find, which a const method could not do.
    auto* self = const_cast<ScrollView*>(this);
    RectTransform* c = self->Content();
    RectTransform* v = self->Viewport();
    if (!c || !v || c == v) {
        return glm::vec2(0.0f);
    }
    const Rect viewRect = v->CanvasRect();
    const Rect contentRect = c->CanvasRect();
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float a = viewRect.min[axis] - contentRect.min[axis];
        const float b = viewRect.max[axis] - contentRect.max[axis];
        // Picks the smallest shift between the two edge gaps. With a view of 0 to 100, content at
        // 20 to 320 has gaps -20 and -220 and shifts by -20; smaller content at 80 to 130 has -80
        // and -30 and shifts by -30. Zero between the gaps means no shift.
        shift[axis] = glm::clamp(0.0f, std::min(a, b), std::max(a, b));
    }
    return shift;
}

float ScrollView::ContentParentScale(int axis) const {
    // Reads the field without a lookup, so Content() has to run first, as it does in the callers.
    const GameObject* parent = content ? content->gameObject().Parent() : nullptr;
    if (!parent) {
        return 1.0f;
    }
    const float s = RectTransform::FrameOf(*parent).scale[axis];
    // A parent scaled to zero counts as 1, as callers divide by the result.
    return s != 0.0f ? s : 1.0f;
}

}  // namespace engine
