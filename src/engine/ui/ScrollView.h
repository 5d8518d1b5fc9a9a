#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class RectTransform;

// A scroll view: dragging moves its content inside its viewport along the axes it scrolls, kept so
// the content covers the viewport (or stays inside it when smaller); released, the content glides
// on and slows down. The drag callbacks are events others can watch.
class ScrollView : public PointerHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // The moving content and the window it shows through, as paths below this object (found on
    // first use) or set directly. Without a viewport the view's own rect is the window.
    std::string contentPath = "Viewport/Content";
    std::string viewportPath = "Viewport";
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;

    Event<const PointerEvent&> OnBeginDragEvent;
    Event<const PointerEvent&> OnDragEvent;
    Event<const PointerEvent&> OnEndDragEvent;
    // The content's anchored position after it moved.
    Event<glm::vec2> OnValueChanged;

    bool IsDragging() const { return _dragging; }
    glm::vec2 Velocity() const { return _velocity; }
    RectTransform* Content();
    RectTransform* Viewport();
    // Stops gliding and puts the content back inside its bounds.
    void StopMovement();

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEvent& event) override;

protected:
    virtual void OnInitializePotentialDrag(PointerEvent& event);
    virtual void OnBeginDrag(PointerEvent& event);
    virtual void OnDrag(PointerEvent& event);
    virtual void OnEndDrag(PointerEvent& event);
    void Update() override;

private:
    // Moves the content's anchored position to `position` (masked to the scrolled axes), clamped.
    void MoveContentTo(glm::vec2 position);
    glm::vec2 ClampOffset() const;
    float ContentParentScale(int axis) const;

    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _lastPosition{0.0f};
};

}  // namespace engine
