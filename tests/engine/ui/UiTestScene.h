#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine::testing {

// A scene with a UI input system and a canvas, on a screen of the given size, stepped at the
// fixed frame step; the pointer is driven like a finger.
class UiTestScene {
public:
    explicit UiTestScene(glm::ivec2 screen = {1080, 1920}) : scene(runtime, "UiTest") {
        runtime.screen.width = screen.x;
        runtime.screen.height = screen.y;
        system = &scene.CreateObject("EventSystem").AddComponent<UiInputSystem>();
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }

    // A child element with the given anchors (both at `anchor` unless anchorMax is given).
    GameObject& Element(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position = glm::vec2(0.0f)) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        rect.anchoredPosition = position;
        return o;
    }

    void Step() {
        runtime.BeginFrame(Time::kFixedStep);
        scene.Update();
        runtime.EndFrame();
    }
    // Screen pixels (top-left origin) of a canvas point.
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Press(glm::vec2 screen) {
        runtime.input.SetPointer(true, screen);
        Step();
    }
    void MoveTo(glm::vec2 screen) {
        runtime.input.MovePointer(screen);
        Step();
    }
    void Release() {
        runtime.input.SetPointer(false, runtime.input.PointerPosition());
        Step();
    }
    void Tap(glm::vec2 screen) {
        Press(screen);
        Release();
    }
    // A drag in `steps` frames from one screen point to another, released at the end.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release();
    }

    Runtime runtime;
    Scene scene;
    UiInputSystem* system = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
