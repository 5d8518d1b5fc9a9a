/*
 * Owns the loader scene and the game session and leads from one to the other. A load request is
 * only noted; Step updates the scenes that exist, and FinishPendingWork then builds the session
 * and drops the loader once no keep-alive object is left in it. That call belongs outside Step,
 * because it can destroy the very scene that Step updates.
 */
#include "app/window/WindowScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameSession.h"
#include "game/frame/DontDestroy.h"
#include "game/frame/LoaderFeature.h"
#include "game/frame/LoaderScene.h"

namespace app {

WindowScenes::WindowScenes(engine::Runtime& runtime, game::GameData data)
    : _runtime(runtime), _data(std::move(data)) {}

WindowScenes::~WindowScenes() {
    // The game scene goes first: the loader's handlers may still point into it.
    _session.reset();
    _loader.reset();
}

void WindowScenes::StartLoader(const engine::DataFiles& files) {
    _loader = std::make_unique<engine::Scene>(_runtime, game::LoaderScene::kName);
    _loaderFeature = &game::LoaderScene::Build(*_loader, files, this);
}

void WindowScenes::LoadSceneAsync(const std::string& name) {
    if (name != game::LoaderFeature::kGameSceneName) {
        engine::Log::Warning("Scenes: there is no scene \"{}\" to load", name);
        return;
    }
    _loadRequested = true;
}

float WindowScenes::LoadProgress() const {
    // The session is built in one go, so there is no progress between nothing and done.
    return _session ? 1.0f : 0.0f;
}

engine::Scene* WindowScenes::ActiveScene() const {
    return _session ? &_session->Scene() : _loader.get();
}

void WindowScenes::Step(float realSeconds) {
    _runtime.BeginFrame(realSeconds);
    if (_loader) {
        _loader->Update();
    }
    if (_session) {
        _session->Scene().Update();
    }
    _runtime.EndFrame();
}

void WindowScenes::FinishPendingWork() {
    // The session is built at most once; a second one never replaces it here.
    if (_loadRequested && !_session) {
        _loadRequested = false;
        _session = std::make_unique<game::GameSession>(_runtime, _data);
    }
    if (_loader && _session && !_loader->Find<game::DontDestroy>()) {
        // The feature lives in the loader scene, so its pointer is cleared with it; GameShown
        // reads null as a loader that is gone.
        _loaderFeature = nullptr;
        _loader.reset();
    }
}

std::vector<engine::Scene*> WindowScenes::DrawOrder() const {
    std::vector<engine::Scene*> scenes;
    if (_session) {
        scenes.push_back(&_session->Scene());
    }
    if (_loader) {
        scenes.push_back(_loader.get());
    }
    return scenes;
}

bool WindowScenes::GameShown() const {
    return _session && (!_loaderFeature || _loaderFeature->IsHidden());
}

}  // namespace app
