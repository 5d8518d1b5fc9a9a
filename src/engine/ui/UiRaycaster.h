#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Scene;

// Finds the UI element under a screen point: the topmost active graphic that takes the pointer.
// Canvases are tried from the highest sort order down; inside a canvas, later siblings and children
// lie on top of earlier ones (the order they are drawn in).
class UiRaycaster {
public:
    // The graphic's object, or null when the point is on no UI.
    static GameObject* Raycast(const Scene& scene, glm::vec2 screenPoint);
    // Every graphic under the point that takes the pointer, bottom to top (the last is Raycast's).
    static std::vector<GameObject*> RaycastAll(const Scene& scene, glm::vec2 screenPoint);
    // The scene's active root canvases, in drawing order (lowest sort order first).
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

private:
    static void WalkCanvas(const Canvas& canvas, glm::vec2 screenPoint, std::vector<GameObject*>& hits);
};

}  // namespace engine
