/*
 * Decides once, when a drag begins, whether this view scrolls or its ancestors get the drag, and
 * keeps that choice in routeToParent until the drag ends.
 */
#include "game/input/ScrollRectUpgraded.h"

#include "engine/ui/UiEvents.h"

#include <cmath>

namespace game {

using engine::PointerEventKind;
using engine::UiEvents;

void ScrollRectUpgraded::OnInitializePotentialDrag(engine::PointerEvent& event) {
    // The direction is not known yet, so both the ancestors and this view prepare for the drag.
    UiEvents::ExecuteOnAncestors(gameObject(), PointerEventKind::InitializePotentialDrag, event);
    engine::ScrollView::OnInitializePotentialDrag(event);
}

void ScrollRectUpgraded::OnBeginDrag(engine::PointerEvent& event) {
    const glm::vec2 moved = event.TotalDelta();
    const float across = std::abs(moved.x);
    const float along = std::abs(moved.y);
    // In a vertical-only list, a move of (30, 10) has across 30 > along 10 and goes to the
    // ancestors; a tie such as (10, 10) stays here.
    if ((!horizontal && across > along) || (!vertical && along > across)) {
        routeToParent = true;
        UiEvents::ExecuteOnAncestors(gameObject(), PointerEventKind::BeginDrag, event);
    } else {
        routeToParent = false;
        engine::ScrollView::OnBeginDrag(event);
    }
}

void ScrollRectUpgraded::OnDrag(engine::PointerEvent& event) {
    if (routeToParent) {
        UiEvents::ExecuteOnAncestors(gameObject(), PointerEventKind::Drag, event);
    } else {
        engine::ScrollView::OnDrag(event);
    }
}

void ScrollRectUpgraded::OnEndDrag(engine::PointerEvent& event) {
    if (routeToParent) {
        UiEvents::ExecuteOnAncestors(gameObject(), PointerEventKind::EndDrag, event);
    } else {
        engine::ScrollView::OnEndDrag(event);
    }
    // Reset only after the end was delivered to whoever received the drag.
    routeToParent = false;
}

}  // namespace game
