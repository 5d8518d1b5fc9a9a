/*
 * Flattens the canvases of several scenes into one back-to-front list of things to draw. Of orders
 * the canvases, and Walk then goes down each object tree, passing the frame and look by value so
 * that what a view, button or mask changes reaches its descendants but not its siblings. Entries
 * hold plain pointers to canvases and components, so a list must not be used after those are
 * destroyed.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/View.h"

#include <algorithm>

namespace engine {
namespace {

// The frame scaled by k about the centre of its rect (a view's show or hide animation).
RectTransform::Frame ScaledAboutCentre(RectTransform::Frame frame, float k) {
    // Scaling offset and scale together moves each mapped point towards the centre: with the
    // centre at 100 and k 0.5, a point at 140 lands at 120.
    const glm::vec2 c = frame.CanvasRect().Center();
    frame.offset = c + (frame.offset - c) * k;
    frame.scale *= k;
    return frame;
}

bool Drawable(const Component& c) {
    return dynamic_cast<const Image*>(&c) || dynamic_cast<const Label*>(&c) ||
           dynamic_cast<const ParticleEffect*>(&c) || dynamic_cast<const CountryFlag*>(&c);
}

}  // namespace

std::vector<UiDrawList::Entry> UiDrawList::Of(const std::vector<Scene*>& scenes) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : scenes) {
        const auto own = UiRaycaster::CanvasesInDrawOrder(*scene);
        canvases.insert(canvases.end(), own.begin(), own.end());
    }
    // The sort must be stable, so canvases of equal sortOrder keep the order in which their scenes
    // were given.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Entry> entries;
    for (const Canvas* canvas : canvases) {
        Walk(*canvas, canvas->gameObject(), RectTransform::RootFrame(*canvas), Look{}, entries);
    }
    return entries;
}

int UiDrawList::IndexOf(const std::vector<Entry>& entries, const std::string& path) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].component->gameObject().Path() == path) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UiDrawList::Walk(const Canvas& canvas, const GameObject& object, RectTransform::Frame frame, Look look,
                      std::vector<Entry>& out) {
    if (const auto* view = object.GetComponent<View>()) {
        const auto viewLook = view->CurrentLook();
        if (!viewLook.drawn || viewLook.alpha <= 0.0f) {
            return;
        }
        // Alphas multiply down the tree: a view at 0.5 inside another at 0.5 draws at 0.25.
        look.alpha *= viewLook.alpha;
        if (viewLook.scale != 1.0f) {
            frame = ScaledAboutCentre(frame, viewLook.scale);
        }
    }
    if (const auto* button = object.GetComponent<Button>(); button && button->enabled()) {
        const glm::vec4 tint = button->CurrentTint();
        // The tint's alpha goes into look.alpha alone and the tint keeps 1 there, so it is not
        // counted twice.
        look.tint *= glm::vec4(glm::vec3(tint), 1.0f);
        look.alpha *= tint.a;
    }
    for (const auto& c : object.Components()) {
        if (c->enabled() && Drawable(*c)) {
            out.push_back(Entry{&canvas, c.get(), frame, look});
        }
    }
    // Comes after the object's own entries, so a mask clips its descendants but not itself. The
    // clipped flag tells an empty clip, which hides everything, from no clip.
    if (object.GetComponent<RectMask>()) {
        const Rect rect = frame.CanvasRect();
        look.clip = look.clipped ? look.clip.Intersect(rect) : rect;
        look.clipped = true;
    }
    for (GameObject* child : object.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        const auto* view = child->GetComponent<View>();
        // An inactive child is still walked while its view fades out, or the hide animation would
        // never show.
        if (child->ActiveSelf() || (view && view->IsFadingOut())) {
            Walk(canvas, *child, RectTransform::ChildFrame(frame, *child), look, out);
        }
    }
}

}  // namespace engine
