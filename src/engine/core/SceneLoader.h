#pragma once

#include <string>

namespace engine {

class Scene;

// What a scene asks of whoever runs the scenes when it wants another one.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    // Starts loading the named scene; it becomes the active scene once loaded.
    virtual void LoadSceneAsync(const std::string& name) = 0;
    // How far the load started last has come, 0..1 (1 once loaded).
    virtual float LoadProgress() const = 0;
    // The scene that runs as the active one now, or null.
    virtual Scene* ActiveScene() const = 0;
};

}  // namespace engine
