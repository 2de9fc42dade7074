/*
 * Implements a scene object that owns its components and reports renames, activation changes and
 * new components to its World. The object's own flag is kept apart from the cached
 * _activeInHierarchy, which also needs the parent to be active in the hierarchy. SetActive changes
 * the first and has RefreshActiveInHierarchy recompute the second down the tree.
 */
#include "engine/GameObject.h"

#include <utility>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {
}

GameObject::~GameObject() {
    _components.clear();
}

void GameObject::SetName(std::string name) {
    std::string before = std::exchange(_name, std::move(name));
    _world.Renamed(*this, before);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _active && (!parent || parent->Owner()._activeInHierarchy);
    // The children depend on this object only through this value, so an unchanged result ends the
    // walk.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children()) {
        child->Owner().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    const bool wasActive = _activeInHierarchy;
    _active = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so the world is
    // not told.
    if (wasActive != _activeInHierarchy) {
        _world.HierarchyActivationChanged(*this, !wasActive);
    }
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->_transform.Parent()) {
        root = &root->_transform.Parent()->Owner();
    }
    return root->_persistent;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    _world.ComponentAdded(attached);
}

}  // namespace engine
