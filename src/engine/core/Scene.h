#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Runtime;
class Time;
class Input;
class Clock;
class TweenEngine;
class PhysicsScene;

// A set of game objects with their components, updated frame by frame:
// physics, then Start and Update of every component in creation order, then sequences, then tweens,
// then the destruction of objects destroyed during the frame.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Runtime& runtime() const { return _runtime; }
    Time& time() const;
    Input& input() const;
    Clock& clock() const;
    SequenceRunner& Sequences() { return _sequences; }
    TweenEngine& Tweens() { return *_tweens; }
    PhysicsScene& Physics() { return *_physics; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deactivates the object now (OnDisable runs) and removes it with its children at the end of the
    // frame (OnDestroy runs then).
    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);

    // The one component of type T in the scene (a hub), or null. Hubs are looked up every frame, so
    // the answer is kept until a component is added or removed (or the one found is destroyed).
    template <class T>
    T* Find() const {
        const std::type_index type(typeid(T));
        if (const auto kept = _found.find(type); kept != _found.end()) {
            const Found& found = kept->second;
            if (!found.component) {
                return nullptr;
            }
            if (!found.component->_destroyed && !found.component->gameObject().IsDestroyed()) {
                return static_cast<T*>(found.typed);
            }
        }
        for (Component* c : _components) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->_destroyed && !c->gameObject().IsDestroyed()) {
                _found[type] = Found{c, t};
                return t;
            }
        }
        _found[type] = Found{};
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : _components) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->_destroyed && !c->gameObject().IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // An object by its path from a root ("Canvas/Board/OpenPlaceBtn").
    GameObject* FindObject(std::string_view path) const;
    std::vector<GameObject*> Roots() const;

    // While building, new components wait; EndBuild awakes and enables them in creation order, the way
    // a loaded scene comes to life.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return _building; }

    // One frame, with the time the runtime has already advanced.
    void Update();

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* component);
    void Awaken(Component* component);
    void RefreshComponent(Component* component);
    void DestroyNow(const std::vector<GameObject*>& roots);
    void CollectDestroyed();
    void DropSequencesOfInactiveObjects();

    Runtime& _runtime;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    // What Find answered for each type: the component and the same pointer as the type asked for.
    struct Found {
        Component* component = nullptr;
        void* typed = nullptr;
    };
    mutable std::unordered_map<std::type_index, Found> _found;
    std::vector<Component*> _pendingAwake;
    std::vector<GameObject*> _toDestroy;
    bool _building = false;
    SequenceRunner _sequences;
    std::unique_ptr<TweenEngine> _tweens;
    std::unique_ptr<PhysicsScene> _physics;
};

}  // namespace engine
