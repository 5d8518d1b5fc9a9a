#pragma once

#include "game/frame/GameData.h"
#include "game/frame/SceneLoader.h"

#include <memory>
#include <vector>

namespace engine {
class DataFiles;
class Runtime;
class Scene;
}  // namespace engine

namespace game {
class GameSession;
class LoaderFeature;
}  // namespace game

namespace app {

// The scenes of the window: the loader first, then the game scene it asks for. The loader scene
// keeps running on top while it holds an object with the keep-alive marker. The game scene is built
// between frames, after the frame that asked for it was drawn.
class WindowScenes : public game::SceneLoader {
public:
    WindowScenes(engine::Runtime& runtime, game::GameData data);
    ~WindowScenes() override;

    // Builds the loader scene from the data files; throws engine::DataError on a fault.
    void StartLoader(const engine::DataFiles& files);

    void LoadSceneAsync(const std::string& name) override;
    float LoadProgress() const override;
    engine::Scene* ActiveScene() const override;

    // One frame of the given real length: the loader (it lies on top, so its UI takes the pointer
    // first), then the game scene.
    void Step(float realSeconds);
    // Builds the game scene when it was asked for; drops a loader scene that keeps nothing alive.
    void FinishPendingWork();

    // Bottom to top, as they are drawn.
    std::vector<engine::Scene*> DrawOrder() const;
    game::GameSession* Session() const { return _session.get(); }
    game::LoaderFeature* Loader() const { return _loaderFeature; }
    // The loader has hidden (or there is none) and the game scene runs.
    bool GameShown() const;

private:
    engine::Runtime& _runtime;
    game::GameData _data;
    std::unique_ptr<engine::Scene> _loader;
    game::LoaderFeature* _loaderFeature = nullptr;
    std::unique_ptr<game::GameSession> _session;
    bool _loadRequested = false;
};

}  // namespace app
