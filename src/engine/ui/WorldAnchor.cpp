/*
 * Carries a world point through the camera to the screen, on to the canvas and into the parent's
 * layout space, then writes it as the rect's position.
 */
#include "engine/ui/WorldAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WorldAnchor::Place() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    auto* camera = scene().Find<CameraComponent>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const GameObject* parent = gameObject().Parent();
    if (!target && !targetPath.empty()) {
        if (GameObject* found = scene().FindObject(targetPath)) {
            target = &found->transform();
        }
    }
    if (!rect || !camera || !canvas || !target || !parent) {
        return;
    }
    const glm::vec3 world = target->Position() + worldOffset;
    if (camera->WorldToViewportPoint(world).z <= 0.0f) {
        return;
    }
    const glm::vec2 onCanvas = canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
    // Back through the parent's scales into its layout space, then relative to the anchor point.
    const RectTransform::Frame frame = RectTransform::FrameOf(*parent);
    // With offset 100, scale 2 and layout.min 10, a canvas x of 300 becomes 100 here and 90 below.
    const glm::vec2 inParent = (onCanvas - frame.offset) / frame.scale;
    // Both anchors collapse onto the parent's minimum corner, which is why layout.min is
    // subtracted next.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = inParent - frame.layout.min;
}

}  // namespace engine
