#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;

// The rectangle of a UI element, placed in its parent's rectangle by anchors:
// anchorMin/anchorMax pick a point or an area of the parent (0..1 on each axis), sizeDelta is the
// size added to that area, anchoredPosition moves the pivot from its anchored place, and the pivot
// (0..1 of the element) is the point that stays put when the element is resized or scaled.
// The object's Transform local scale (x, y) scales the element and everything below it about the
// pivot, its local position (x, y) moves it and its rotation about z turns it about the pivot, all
// inherited by the children, so move, scale and rotate tweens work on UI as on 3D objects.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Where an element stands on the canvas: its rect laid out without any scale ("layout space"),
    // and the mapping offset + Rotate(rotation, scale * p) from layout space to canvas units that the
    // transforms of the element and its ancestors make. Under a turned ancestor a scale is taken as
    // uniform (a turned, unevenly scaled parent would skew its children, which a rect cannot show).
    struct Frame {
        Rect layout;
        glm::vec2 pivotPoint{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        float rotation = 0.0f;  // degrees, counter-clockwise

        glm::vec2 ToCanvas(glm::vec2 p) const;
        // The rect's corners on the canvas bound this (the rect itself when nothing is turned).
        Rect CanvasRect() const;
        // The layout rect's centre on the canvas.
        glm::vec2 CanvasCenter() const { return ToCanvas(layout.Center()); }
    };

    // The element's rect inside a parent rect (layout space).
    Rect LayoutIn(const Rect& parent) const;
    glm::vec2 PivotPointIn(const Rect& parent) const;

    // The frame of a canvas's root: the whole canvas, no scale.
    static Frame RootFrame(const Canvas& canvas);
    // The frame of a child object inside its parent's frame. An object without a RectTransform
    // covers its parent's rect.
    static Frame ChildFrame(const Frame& parent, const GameObject& child);
    // The frame of any object under a canvas, walking up to the canvas (or to a reference-sized
    // canvas when there is none).
    static Frame FrameOf(const GameObject& object);

    // The element's rect on the canvas (canvas units, y up) with every scale applied.
    Rect CanvasRect() const;
    // The element's rect in screen pixels (top-left origin, y down).
    Rect ScreenRect() const;
    Canvas* GetCanvas() const;

    // Sets the size along an axis keeping the anchors: the parent's anchored span plus sizeDelta.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The current size along an axis.
    float SizeAlong(Axis axis) const;

private:
    Rect ParentLayout() const;
};

}  // namespace engine
