#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A named object of a scene: a transform, a parent and children, an active flag, and components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& scene() const { return *_scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    GameObject* Parent() const;
    // Re-parents keeping local values. Activity follows the new parent.
    void SetParent(GameObject* parent);
    std::vector<GameObject*> Children() const;
    // Child by name, or by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    // Full path from the root, names joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Deactivating disables every component below and drops their pending sequences.
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    // A reference that goes null when this object is destroyed, for pending work that may outlive it.
    std::weak_ptr<GameObject*> WeakRef() const { return _self; }

    // Creates a component. Outside a scene build it is awoken (and enabled if active) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
                return t;
            }
        }
        return nullptr;
    }
    // The component on this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent()) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Components of this object and everything below it, depth-first in hierarchy order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
                out.push_back(t);
            }
        }
        for (auto* child : Children()) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity();

    Scene* _scene;
    std::string _name;
    Transform _transform;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _removed = false;  // taken out of the scene at the end of a frame
    std::shared_ptr<GameObject*> _self;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
