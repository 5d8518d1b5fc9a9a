/*
 * Places UI elements by composing one frame per object from the canvas down. Anchors, pivot and
 * sizeDelta are resolved in unscaled layout space against the parent's layout rect, while scale,
 * movement and z rotation gather in the frame's mapping to canvas units, so scaling a parent
 * leaves its children's layout numbers alone. CanvasRect and ScreenRect go through FrameOf, which
 * rebuilds the chain of frames on each call and stores nothing.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

glm::vec2 Rotated(float degrees, glm::vec2 v) {
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The z turn of a local rotation, in degrees.
float ZTurn(const Transform& transform) {
    // An unturned quaternion gives exactly 0, free of Euler rounding, which the exact comparisons
    // in ChildFrame and CanvasRect rely on.
    const glm::quat& q = transform.LocalRotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        return 0.0f;
    }
    return Transform::ToEuler(q).z;
}

}  // namespace

glm::vec2 RectTransform::Frame::ToCanvas(glm::vec2 p) const {
    return offset + Rotated(rotation, p * scale);
}

Rect RectTransform::Frame::CanvasRect() const {
    const glm::vec2 a = ToCanvas(layout.min);
    const glm::vec2 b = ToCanvas(layout.max);
    // Two opposite corners bound an unturned rect, and min/max reorder them when a negative scale
    // swaps them. A turned one needs all four: a 100 by 100 square at 45 degrees is bounded by
    // about 141 by 141.
    if (rotation == 0.0f) {
        return Rect{glm::min(a, b), glm::max(a, b)};
    }
    const glm::vec2 c = ToCanvas({layout.min.x, layout.max.y});
    const glm::vec2 d = ToCanvas({layout.max.x, layout.min.y});
    return Rect{glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

// With a parent 0 to 200 wide, anchors and pivot at 0.5, sizeDelta 100 and anchoredPosition 10, a
// and b are both 100, the pivot point is 110 and the rect runs from 60 to 160.
Rect RectTransform::LayoutIn(const Rect& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 a = parent.min + parentSize * anchorMin;
    const glm::vec2 b = parent.min + parentSize * anchorMax;
    const glm::vec2 size = (b - a) + sizeDelta;
    const glm::vec2 pivotPoint = a + (b - a) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return Rect{min, min + size};
}

glm::vec2 RectTransform::PivotPointIn(const Rect& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 a = parent.min + parentSize * anchorMin;
    const glm::vec2 b = parent.min + parentSize * anchorMax;
    return a + (b - a) * pivot + anchoredPosition;
}

RectTransform::Frame RectTransform::RootFrame(const Canvas& canvas) {
    Frame frame;
    frame.layout = Rect{glm::vec2(0.0f), canvas.Size()};
    frame.pivotPoint = frame.layout.Center();
    return frame;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
    Frame frame = parent;
    const auto* rect = child.GetComponent<RectTransform>();
    if (rect) {
        frame.layout = rect->LayoutIn(parent.layout);
        frame.pivotPoint = rect->PivotPointIn(parent.layout);
    }
    const Transform& transform = child.transform();
    const glm::vec2 scale(transform.LocalScale());
    const glm::vec2 move(transform.LocalPosition());
    const float turn = ZTurn(transform);
    if (scale != glm::vec2(1.0f) || move != glm::vec2(0.0f) || turn != 0.0f) {
        // About the pivot P: p -> P + move + Rotate(turn, (p - P) * scale), then the parent's mapping.
        const glm::vec2 pivot = frame.pivotPoint;
        frame.scale = parent.scale * scale;
        frame.rotation = parent.rotation + turn;
        // Solved so that the pivot lands where the parent maps pivot + move. Under an identity
        // parent with pivot 100, scale 2 and no move the offset is 100 - 200 = -100, so 100 stays
        // at 100 and 110 goes to 120.
        frame.offset = parent.ToCanvas(pivot + move) - Rotated(frame.rotation, pivot * frame.scale);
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
        chain.push_back(o);
    }
    Frame frame;
    if (canvas) {
        frame = RootFrame(*canvas);
    } else {
        frame.layout = Rect{glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f)};
    }
    // The chain was gathered from the object upwards, so it is read backwards: a frame needs its
    // parent's first.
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
    // The y axis flips between the two spaces, so the corners must be sorted again.
    const glm::vec2 a = canvas->CanvasToScreen(r.min);
    const glm::vec2 b = canvas->CanvasToScreen(r.max);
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
    // Inverts the size sum of LayoutIn: in a parent 400 wide with anchors 0 and 1, asking for 300
    // stores -100.
    sizeDelta[i] = size - span;
}

float RectTransform::SizeAlong(Axis axis) const {
    return LayoutIn(ParentLayout()).Size()[static_cast<int>(axis)];
}

}  // namespace engine
