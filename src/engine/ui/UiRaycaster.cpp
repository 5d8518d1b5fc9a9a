/*
 * Hit-tests the scene's canvases against a screen point. Raycast visits them from front to back,
 * converts the point into each canvas's own space, and lets Walk carry a frame and a clip rect
 * down the object tree. The first canvas with a hit ends the search. Only canvases on root objects
 * take part, and nothing is cached, so each call reads the scene as it stands.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

bool ShapeContains(const GameObject& object, const Rect& rect, glm::vec2 p) {
    const auto* image = object.GetComponent<Image>();
    if (image && image->shape == ImageShape::Circle) {
        const glm::vec2 half = rect.Size() * 0.5f;
        // An empty rect has no inside, and the division below needs both halves above zero.
        if (half.x <= 0.0f || half.y <= 0.0f) {
            return false;
        }
        // Dividing by the half size turns the inscribed ellipse into a unit circle. In a 200 by
        // 100 rect, a point (60, 30) from the centre gives 0.36 + 0.36 = 0.72, a hit.
        const glm::vec2 d = (p - rect.Center()) / half;
        return d.x * d.x + d.y * d.y <= 1.0f;
    }
    return rect.Contains(p);
}

bool TakesPointer(const GameObject& object) {
    for (auto& c : object.Components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->enabled() && g->raycastTarget) {
            return true;
        }
    }
    return false;
}

// Depth-first in drawing order; the last hit found is the topmost.
void Walk(const GameObject& object, const RectTransform::Frame& frame, const Rect& clip, glm::vec2 p,
          GameObject*& topmost) {
    const Rect rect = frame.CanvasRect();
    if (TakesPointer(object) && clip.Contains(p) && ShapeContains(object, rect, p)) {
        // No early return: a child or later sibling that is also hit must overwrite this one.
        topmost = const_cast<GameObject*>(&object);
    }
    // A mask clips its descendants but not its own object, and nested masks narrow each other.
    const Rect childClip = object.GetComponent<RectMask>() ? clip.Intersect(rect) : clip;
    for (GameObject* child : object.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed()) {
            Walk(*child, RectTransform::ChildFrame(frame, *child), childClip, p, topmost);
        }
    }
}

}  // namespace

std::vector<Canvas*> UiRaycaster::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : scene.Roots()) {
        auto* canvas = root->GetComponent<Canvas>();
        if (canvas && canvas->enabled() && root->ActiveSelf()) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases with equal sort orders keep the order of the scene's roots.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

GameObject* UiRaycaster::Raycast(const Scene& scene, glm::vec2 screenPoint) {
    const auto canvases = CanvasesInDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const glm::vec2 p = canvas.ScreenToCanvas(screenPoint);
        const RectTransform::Frame root = RectTransform::RootFrame(canvas);
        GameObject* topmost = nullptr;
        Walk(canvas.gameObject(), root, Rect{glm::vec2(-1.0e9f), glm::vec2(1.0e9f)}, p, topmost);
        if (topmost) {
            return topmost;
        }
    }
    return nullptr;
}

}  // namespace engine
