#pragma once

#include "engine/core/GameObject.h"

#include <memory>

namespace engine {

// A component pointer that reads as null once the component's object is destroyed: for delayed work
// that may outlive what it works on.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component)
        : _component(component),
          _object(component ? component->gameObject().WeakRef() : std::weak_ptr<GameObject*>{}) {}

    T* Get() const {
        auto alive = _object.lock();
        return alive && *alive ? _component : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* _component = nullptr;
    std::weak_ptr<GameObject*> _object;
};

}  // namespace engine
