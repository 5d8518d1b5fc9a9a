/*
 * Runs the life cycle of a scene's objects and components through a few flags. Register passes new
 * components to Awaken, at once or by way of EndBuild, and RefreshComponent turns changes of
 * activity into OnEnable and OnDisable. Destroy only marks and queues; CollectDestroyed, the last
 * step of Update, hands the queue to DestroyNow, which frees. The component lists hold raw
 * pointers into the game objects, so they are purged before the objects go.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/tween/TweenEngine.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name)
    : _runtime(runtime),
      _name(std::move(name)),
      _tweens(std::make_unique<TweenEngine>(1000, 1000)),
      _physics(std::make_unique<PhysicsScene>()) {}

Scene::~Scene() {
    for (auto& object : _objects) {
        object->_destroyed = true;
    }
    // A pass of its own, so the OnDisable calls made here come before the first OnDestroy.
    for (Component* c : _components) {
        RefreshComponent(c);
    }
    for (Component* c : _components) {
        if (c->_awoken && !c->_destroyed) {
            c->_destroyed = true;
            c->OnDestroy();
        }
    }
    _components.clear();
    _found.clear();
    // Left to the implicit order (reverse of declaration), physics and tweens would go first; here
    // the objects are freed while both still exist.
    _objects.clear();
    _tweens.reset();
    _physics.reset();
}

Time& Scene::time() const {
    return _runtime.time;
}
Input& Scene::input() const {
    return _runtime.input;
}
Clock& Scene::clock() const {
    return _runtime.clock;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent) {
        object.transform().SetParent(&parent->transform());
    }
    return object;
}

// A second call for the same object is ignored. A child destroyed before its parent in one frame
// is queued on its own and reached again through the parent, which DestroyNow tolerates.
void Scene::Destroy(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    // Mark the whole subtree so nothing below it is found or updated any more.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyed = true;
        *o->_self = nullptr;
        for (auto* child : o->Children()) {
            stack.push_back(child);
        }
    }
    object.RefreshActivity();
    DropSequencesOfInactiveObjects();
    _toDestroy.push_back(&object);
}

// Flushes the whole queue, so objects destroyed earlier in the frame are freed now too.
void Scene::DestroyImmediate(GameObject& object) {
    Destroy(object);
    CollectDestroyed();
}

GameObject* Scene::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& object : _objects) {
        if (!object->Parent() && !object->_destroyed && object->Name() == rootName) {
            if (slash == std::string_view::npos) {
                return object.get();
            }
            // "Canvas/Board" looks for "Board" below the root "Canvas"; if that root lacks it, the
            // next root of the same name is tried.
            if (GameObject* found = object->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& object : _objects) {
        if (!object->Parent() && !object->_destroyed) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::BeginBuild() {
    _building = true;
}

void Scene::EndBuild() {
    _building = false;
    // Index loop: an Awake may create components, which then awake at once.
    std::vector<Component*> pending;
    // The swap empties the member first, so nothing an Awake does to _pendingAwake disturbs the
    // loop.
    pending.swap(_pendingAwake);
    for (Component* c : pending) {
        Awaken(c);
    }
}

void Scene::Register(Component* component) {
    _components.push_back(component);
    // A kept "none found" answer may be wrong now that there is one more component.
    _found.clear();
    if (_building) {
        _pendingAwake.push_back(component);
    } else {
        Awaken(component);
    }
}

void Scene::Awaken(Component* c) {
    if (c->_awoken || c->_destroyed || !c->gameObject().ActiveInHierarchy()) {
        return;  // an inactive object's components awake when it is first activated
    }
    // Set before the call, so an Awake that leads back here does not run twice.
    c->_awoken = true;
    c->Awake();
    RefreshComponent(c);
}

// Acts only on a change: _live remembers which of OnEnable and OnDisable ran last, so repeated
// calls do nothing. It flips before the callback, which may itself cause another refresh.
void Scene::RefreshComponent(Component* c) {
    if (!c->_awoken) {
        return;
    }
    const bool shouldLive = c->_enabled && !c->_destroyed && c->gameObject().ActiveInHierarchy();
    if (shouldLive && !c->_live) {
        c->_live = true;
        c->OnEnable();
    } else if (!shouldLive && c->_live) {
        c->_live = false;
        c->OnDisable();
    }
}

void Scene::DropSequencesOfInactiveObjects() {
    _sequences.DropInactiveOwners();
}

void Scene::Update() {
    const Time& t = _runtime.time;
    _physics->Step(t.DeltaTime());

    // Starts first, then Updates; components created during this frame start on the next one.
    const size_t count = _components.size();
    // With 5 components at the start, one added by a Start gets index 5 and is left out. The
    // second bound covers a list that DestroyImmediate has shortened meanwhile.
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_live && !c->_started) {
            c->_started = true;
            c->Start();
        }
    }
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        // A component enabled after the first loop passed it is live but not started; its Update
        // waits until its Start has run.
        if (c->_live && c->_started) {
            c->Update();
        }
    }
    _sequences.Update(t);
    _tweens->Update(t.DeltaTime(), t.UnscaledDeltaTime());
    CollectDestroyed();
}

void Scene::CollectDestroyed() {
    // An OnDestroy may destroy further objects; they land in the emptied queue and form the next
    // batch.
    while (!_toDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_toDestroy);
        DestroyNow(batch);
    }
}

void Scene::DestroyNow(const std::vector<GameObject*>& roots) {
    // One pass over the scene's lists for the whole batch: a new level destroys hundreds of items.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        const size_t first = doomed.size();
        doomed.push_back(root);
        // The list grows while it is walked, giving parents before children: A with children B and
        // C, and D under B, yields A, B, C, D. Walked backwards below, D comes first.
        for (size_t i = first; i < doomed.size(); ++i) {
            for (auto* child : doomed[i]->Children()) {
                doomed.push_back(child);
            }
        }
    }
    for (GameObject* o : doomed) {
        // Separate from _destroyed, which is also set on objects an OnDestroy has just queued;
        // erasing by that flag would free them while _toDestroy still points at them.
        o->_removed = true;
        // Tweens drive transforms through references: none may outlive its object.
        _tweens->Kill(&o->transform());
        for (auto& c : o->_components) {
            // DropInactiveOwners reads each sequence's owner, so no sequence may keep a freed one.
            _sequences.DropOwner(c.get());
            // A component that never awoke gets no OnDestroy, and one listed twice gets a single
            // call.
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                c->OnDestroy();
            }
            c->_destroyed = true;
        }
    }
    // The test reads the component's object, so this must come before _objects is erased.
    std::erase_if(_components, [](Component* c) { return c->_gameObject->_removed; });
    _found.clear();
    std::erase_if(_pendingAwake, [](Component* c) { return c->_gameObject->_removed; });
    // Children go before their parents so no transform points at freed memory.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        (*it)->transform().SetParent(nullptr);
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_removed; });
}

}  // namespace engine
