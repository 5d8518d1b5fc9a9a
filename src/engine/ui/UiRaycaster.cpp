/*
 * Hit-tests a screen point against the UI by walking each canvas tree in drawing order and
 * appending what it hits, so the last entry is the topmost. Raycast starts at the highest canvas
 * and stops at the first with a hit, while RaycastAll gathers them all from the bottom up. The
 * clip rect narrows at each mask on the way down.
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

// A circle image is tested as the ellipse inside its rect: in a 100 x 50 rect, a point (40, 20)
// from the centre scales to (0.8, 0.8), whose squares add up to 1.28, so it misses. An empty rect
// is refused before the division.
bool ShapeContains(const GameObject& object, const Rect& rect, glm::vec2 p) {
    const auto* image = object.GetComponent<Image>();
    if (image && image->shape == ImageShape::Circle) {
        const glm::vec2 half = rect.Size() * 0.5f;
        if (half.x <= 0.0f || half.y <= 0.0f) {
            return false;
        }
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

// Depth-first in drawing order: every hit is on top of the ones found before it.
void Walk(const GameObject& object, const RectTransform::Frame& frame, const Rect& clip, glm::vec2 p,
          std::vector<GameObject*>& hits) {
    const Rect rect = frame.CanvasRect();
    // The clip here comes from the ancestors; an object's own mask limits only its children.
    if (TakesPointer(object) && clip.Contains(p) && ShapeContains(object, rect, p)) {
        hits.push_back(const_cast<GameObject*>(&object));
    }
    // Without a mask, a child that sticks out of its parent can still be hit there.
    const Rect childClip = object.GetComponent<RectMask>() ? clip.Intersect(rect) : clip;
    for (GameObject* child : object.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed()) {
            Walk(*child, RectTransform::ChildFrame(frame, *child), childClip, p, hits);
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
    // Stable, so canvases of equal sort order keep the order of the roots and the later one counts
    // as on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

GameObject* UiRaycaster::Raycast(const Scene& scene, glm::vec2 screenPoint) {
    const auto canvases = CanvasesInDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<GameObject*> hits;
        WalkCanvas(**it, screenPoint, hits);
        if (!hits.empty()) {
            return hits.back();
        }
    }
    return nullptr;
}

std::vector<GameObject*> UiRaycaster::RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    std::vector<GameObject*> hits;
    for (const Canvas* canvas : CanvasesInDrawOrder(scene)) {
        WalkCanvas(*canvas, screenPoint, hits);
    }
    return hits;
}

void UiRaycaster::WalkCanvas(const Canvas& canvas, glm::vec2 screenPoint, std::vector<GameObject*>& hits) {
    // Each canvas has its own coordinates, so the point is converted anew for each.
    const glm::vec2 p = canvas.ScreenToCanvas(screenPoint);
    Walk(canvas.gameObject(), RectTransform::RootFrame(canvas), Rect{glm::vec2(-1.0e9f), glm::vec2(1.0e9f)},
         p, hits);
}

}  // namespace engine
