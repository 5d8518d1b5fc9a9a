#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

// What the loader asks of the program that runs the scenes.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    // Starts loading the named scene in the background; it becomes the active scene once loaded.
    virtual void LoadSceneAsync(const std::string& name) = 0;
    // How far the load started last has come, 0..1 (1 once loaded).
    virtual float LoadProgress() const = 0;
    // The scene the program shows now, or null.
    virtual engine::Scene* ActiveScene() const = 0;
};

}  // namespace game
