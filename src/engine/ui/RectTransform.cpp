/*
 * Computes where UI elements stand by walking from the canvas down to the element. Layout is done
 * first without scale, and each object's local scale is gathered separately into a scale and
 * offset that map layout space to canvas units. The rect queries rebuild this chain on every call,
 * so they follow changes to anchors, scales or screen at once, at a cost that grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

#include <vector>

namespace engine {

Rect RectTransform::LayoutIn(const Rect& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 a = parent.min + parentSize * anchorMin;
    const glm::vec2 b = parent.min + parentSize * anchorMax;
    // On a 1000-unit parent, anchors 0 and 1 with sizeDelta -40 and pivot 0.5 give size 960 and
    // pivot point 500, so the element runs from 20 to 980.
    const glm::vec2 size = (b - a) + sizeDelta;
    const glm::vec2 pivotPoint = a + (b - a) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return Rect{min, min + size};
}

glm::vec2 RectTransform::PivotPointIn(const Rect& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 a = parent.min + parentSize * anchorMin;
    const glm::vec2 b = parent.min + parentSize * anchorMax;
    // Must stay the same formula as in LayoutIn, or elements would scale about a point other than
    // their pivot.
    return a + (b - a) * pivot + anchoredPosition;
}

RectTransform::Frame RectTransform::RootFrame(const Canvas& canvas) {
    Frame frame;
    frame.layout = Rect{glm::vec2(0.0f), canvas.Size()};
    frame.pivotPoint = frame.layout.Center();
    return frame;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
    // Starting from the parent's frame lets an object without a RectTransform inherit its rect and
    // its pivot point.
    Frame frame = parent;
    const auto* rect = child.GetComponent<RectTransform>();
    if (rect) {
        frame.layout = rect->LayoutIn(parent.layout);
        frame.pivotPoint = rect->PivotPointIn(parent.layout);
    }
    const glm::vec3 s = child.transform().LocalScale();
    if (s.x != 1.0f || s.y != 1.0f) {
        // Scaling about the pivot: p -> pivot + (p - pivot) * s, then the parent's mapping.
        const glm::vec2 scale(s.x, s.y);
        // With pivot 500 and scale 0.5 under an unscaled parent the offset is 250, so point 600
        // lands on 550 and 500 stays put.
        frame.offset = parent.ToCanvas(frame.pivotPoint * (glm::vec2(1.0f) - scale));
        frame.scale = parent.scale * scale;
    }
    return frame;
}

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if ((canvas = o->GetComponent<Canvas>())) {
            break;
        }
        // The canvas's own object is not added; its rect comes from RootFrame. The chain runs from
        // the element upwards, so it is applied in reverse below.
        chain.push_back(o);
    }
    Frame frame;
    if (canvas) {
        frame = RootFrame(*canvas);
    } else {
        frame.layout = Rect{glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f)};
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        frame = ChildFrame(frame, **it);
    }
    return frame;
}

Rect RectTransform::CanvasRect() const {
    return FrameOf(gameObject()).CanvasRect();
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas) {
        return r;
    }
    const glm::vec2 a = canvas->CanvasToScreen(r.min);
    const glm::vec2 b = canvas->CanvasToScreen(r.max);
    // The y flip swaps top and bottom, so the corners are sorted again to keep min below max.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::ParentLayout() const {
    const GameObject* parent = gameObject().Parent();
    return parent ? FrameOf(*parent).layout : Rect{glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f)};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentLayout();
    const float span = parent.Size()[i] * (anchorMax[i] - anchorMin[i]);
    // On a parent span of 1000, asking for 960 stores -40; with point anchors the span is 0 and
    // sizeDelta is the size itself.
    sizeDelta[i] = size - span;
}

float RectTransform::SizeAlong(Axis axis) const {
    return LayoutIn(ParentLayout()).Size()[static_cast<int>(axis)];
}

}  // namespace engine
