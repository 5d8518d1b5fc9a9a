/*
 * Keeps an object's place in the tree and tells the scene when its activity may have changed. The
 * tree itself lives in the transforms; Parent, Children and Find translate those links back to
 * objects. Attach, SetParent and SetActive change the state first and then call the scene,
 * directly or through RefreshActivity, which works down the subtree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(this), _self(std::make_shared<GameObject*>(this)) {}

GameObject::~GameObject() {
    _transform.SetParent(nullptr);
    // Children are owned by the scene; none may keep pointing at this transform.
    const std::vector<Transform*> children = _transform.Children();
    // Walks the copy because each SetParent call changes the parent links during the loop.
    for (Transform* child : children) {
        child->SetParent(nullptr);
    }
}

GameObject* GameObject::Parent() const {
    return _transform.Parent() ? _transform.Parent()->Owner() : nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    _transform.SetParent(parent ? &parent->transform() : nullptr);
    // The new chain of parents may be active where the old one was not, or the reverse.
    RefreshActivity();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_transform.Children().size());
    for (auto* t : _transform.Children()) {
        out.push_back(t->Owner());
    }
    return out;
}

// Follows names separated by slashes, one level of children at a time: "a/b" looks for "a" here
// and then "b" below it. An empty path gives this object and a missing step gives null. Of
// children sharing a name only the first that is not destroyed is followed, even if the rest of
// the path exists under another.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* t : current->_transform.Children()) {
            if (t->Owner()->Name() == name && !t->Owner()->IsDestroyed()) {
                next = t->Owner();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return Parent() ? Parent()->Path() + "/" + _name : _name;
}

bool GameObject::ActiveInHierarchy() const {
    // One inactive or destroyed object on the way to the root is enough to make everything below
    // it inactive.
    for (const GameObject* o = this; o; o = o->Parent()) {
        if (!o->_activeSelf || o->_destroyed) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Set before the refresh, because ActiveInHierarchy reads this flag.
    _activeSelf = active;
    RefreshActivity();
    if (!active) {
        _scene->DropSequencesOfInactiveObjects();
    }
}

void GameObject::RefreshActivity() {
    // A handler of OnEnable/OnDisable may add components or children: walk copies.
    std::vector<Component*> components;
    for (auto& c : _components) {
        components.push_back(c.get());
    }
    for (auto* c : components) {
        // A component not yet awoken is left alone while the scene is building; its Awake comes at
        // the end of the build.
        if (!c->_awoken) {
            if (!_scene->Building()) {
                _scene->Awaken(c);
            }
        } else {
            _scene->RefreshComponent(c);
        }
    }
    // Children() is read after the components are done, so a child added by one of their handlers
    // is visited too.
    for (auto* child : Children()) {
        child->RefreshActivity();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before Register, since the component reaches its scene and transform through this
    // pointer.
    c->_gameObject = this;
    // The object owns the component from here on; c was taken before the move because component is
    // empty afterwards.
    _components.push_back(std::move(component));
    _scene->Register(c);
}

}  // namespace engine
