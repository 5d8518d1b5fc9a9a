#pragma once

#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Scene;

// The running scenes of a program and its one frame step. Scenes are built by name from registered
// builders. A switch (LoadSceneAsync) happens between frames, after the frame that asked for it:
// the scenes that hold no object marked DontDestroy are dropped, the new scene is built and becomes
// the active one, drawn under the scenes that were kept.
class SceneStack : public SceneLoader, public Describable {
public:
    // Fills a new, empty scene; may throw (bad data), and then no scene is added.
    using Builder = std::function<void(Scene&)>;

    explicit SceneStack(Runtime& runtime);
    ~SceneStack() override;
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    void Register(std::string name, Builder builder);
    bool Knows(std::string_view name) const;
    // Drops every scene and builds the named one at once as the only, active scene.
    Scene& Open(const std::string& name);
    // Drops every scene (the newest first: an older kept scene may still point into it).
    void Clear();

    // Asks for a switch after this frame; an unknown name logs a warning and changes nothing.
    void LoadSceneAsync(const std::string& name) override;
    float LoadProgress() const override;
    Scene* ActiveScene() const override;

    // One frame of the given real length: the runtime begins the frame, every scene updates from the
    // top down (so the top scene's UI takes the pointer first), the runtime ends the frame, then the
    // switch asked for during it happens.
    void Step(float realSeconds = Time::kFixedStep);
    bool SwitchPending() const { return _pending.has_value(); }

    // Bottom to top, as they are drawn; the services' overlay scenes (Services::Overlays) on top.
    std::vector<Scene*> DrawOrder() const;
    // The scene of that name, or null.
    Scene* Find(std::string_view name) const;

    // "scenes" (the names, bottom to top), then what every describable component of every scene
    // says, bottom to top and in creation order within a scene.
    void Describe(FieldVisitor& visitor) const override;

    // A scene was built and added; it has not run a frame yet.
    Event<Scene&> OnSceneBuilt;
    // A scene is about to be dropped.
    Event<Scene&> OnSceneDropping;

private:
    void FinishPendingSwitch();
    std::unique_ptr<Scene> Build(const std::string& name);
    void Drop(std::size_t index);

    Runtime& _runtime;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // bottom to top: the newest lies at the bottom
    Scene* _active = nullptr;
    std::optional<std::string> _pending;
    bool _loadedLast = false;
};

}  // namespace engine
