#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class Canvas;
class Component;
class GameObject;
class Scene;

// What the UI draws, in the order it is drawn: the canvases of the scenes from the lowest sort order
// up (scenes given earlier first among equals), inside a canvas each object before its children and
// the children in order, so whatever comes later lies on top. Each entry is one thing to draw (an
// Image, a Label or a ParticleEffect) with where it stands and how it looks there: the alpha and
// scale of the views above it (a hidden view still draws while it fades out), the tints of the
// buttons above it and the clip of the masks above it. The renderer draws these entries; tests read
// the order without one.
class UiDrawList {
public:
    struct Look {
        float alpha = 1.0f;
        glm::vec4 tint{1.0f};
        Rect clip;
        bool clipped = false;
    };
    struct Entry {
        const Canvas* canvas = nullptr;
        const Component* component = nullptr;
        RectTransform::Frame frame;
        Look look;
    };

    static std::vector<Entry> Of(const std::vector<Scene*>& scenes);
    // The first entry whose object is at that path (GameObject::Path), or -1.
    static int IndexOf(const std::vector<Entry>& entries, const std::string& path);

private:
    static void Walk(const Canvas& canvas, const GameObject& object, RectTransform::Frame frame, Look look,
                     std::vector<Entry>& out);
};

}  // namespace engine
