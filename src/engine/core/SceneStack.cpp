/*
 * Owns the running scenes, updates them once per Step and swaps them between frames. A name leads
 * through _builders to a function that fills an empty scene, which then joins _scenes and becomes
 * _active. LoadSceneAsync just records the name in _pending for FinishPendingSwitch, while Open
 * replaces everything on the spot. Scenes leave through Drop, which keeps _active either null or
 * pointing at a scene in the list.
 */
#include "engine/core/SceneStack.h"

#include "engine/core/DontDestroy.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine {

SceneStack::SceneStack(Runtime& runtime) : _runtime(runtime) {}

SceneStack::~SceneStack() {
    Clear();
}

void SceneStack::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool SceneStack::Knows(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

// The name must be registered, as the lookup result is used unchecked; both Open and
// LoadSceneAsync test it first. If the builder throws, the half-filled scene is freed before it
// reaches _scenes.
std::unique_ptr<Scene> SceneStack::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(_runtime, name);
    _builders.find(name)->second(*scene);
    return scene;
}

Scene& SceneStack::Open(const std::string& name) {
    Clear();
    if (!Knows(name)) {
        throw std::invalid_argument("SceneStack: there is no scene \"" + name + "\" to open");
    }
    _scenes.push_back(Build(name));
    _active = _scenes.back().get();
    _loadedLast = true;
    OnSceneBuilt.Raise(*_active);
    return *_active;
}

void SceneStack::Drop(std::size_t index) {
    Scene* scene = _scenes[index].get();
    // Listeners run while the scene is still alive and in the list, so they can let go of what
    // they hold in it.
    OnSceneDropping.Raise(*scene);
    if (_active == scene) {
        _active = nullptr;
    }
    _scenes.erase(_scenes.begin() + static_cast<std::ptrdiff_t>(index));
}

void SceneStack::Clear() {
    // A waiting switch is cancelled too, or it would replace the scene that Open builds next.
    _pending.reset();
    while (!_scenes.empty()) {
        Drop(0);
    }
}

void SceneStack::LoadSceneAsync(const std::string& name) {
    if (!Knows(name)) {
        Log::Warning("Scenes: there is no scene \"{}\" to load", name);
        return;
    }
    _pending = name;
    _loadedLast = false;
}

float SceneStack::LoadProgress() const {
    return _loadedLast ? 1.0f : 0.0f;
}

Scene* SceneStack::ActiveScene() const {
    return _active;
}

void SceneStack::Step(float realSeconds) {
    _runtime.BeginFrame(realSeconds);
    // A copy: a scene's update may ask for a switch, which only happens after the frame anyway.
    const std::vector<Scene*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->Update();
    }
    _runtime.EndFrame();
    FinishPendingSwitch();
}

void SceneStack::FinishPendingSwitch() {
    if (!_pending) {
        return;
    }
    const std::string name = std::move(*_pending);
    // Emptied before the build, so a request made by the builder stays pending for the next Step.
    _pending.reset();
    // Dropped before the build, so two scenes of one kind never run side by side.
    for (std::size_t i = _scenes.size(); i-- > 0;) {
        // The index runs downwards, so erasing scene i leaves the indices still to be visited
        // unchanged.
        if (!_scenes[i]->Find<DontDestroy>()) {
            Drop(i);
        }
    }
    _scenes.insert(_scenes.begin(), Build(name));
    _active = _scenes.front().get();
    _loadedLast = true;
    OnSceneBuilt.Raise(*_active);
}

std::vector<Scene*> SceneStack::DrawOrder() const {
    std::vector<Scene*> scenes;
    scenes.reserve(_scenes.size());
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    // What the services show themselves (a full-screen ad) lies above every scene of the game.
    for (Scene* overlay : _runtime.services.Overlays()) {
        scenes.push_back(overlay);
    }
    return scenes;
}

Scene* SceneStack::Find(std::string_view name) const {
    // With two scenes of one name, the lower and therefore newer one is found.
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneStack::Describe(FieldVisitor& visitor) const {
    visitor.List("scenes", [&] {
        for (const auto& scene : _scenes) {
            visitor.Object({}, [&] {
                visitor.String("name", scene->Name());
                visitor.Bool("active", scene.get() == _active);
            });
        }
    });
    for (const auto& scene : _scenes) {
        for (const Describable* describable : scene->FindAll<Describable>()) {
            describable->Describe(visitor);
        }
    }
}

}  // namespace engine
