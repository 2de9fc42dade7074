#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

template <class T>
void Transform::Change(T& value, T changed) {
    if (!(value == changed)) {
        value = changed;
        Changed();
    }
}

void Transform::Changed() {
    World& world = _owner.GetWorld();
    world.TransformChanged();
    _changedAt = world.TransformChanges();
}

std::uint64_t Transform::LastChange() const {
    std::uint64_t last = _changedAt;
    for (const Transform* above = _parent; above; above = above->_parent) {
        last = std::max(last, above->_changedAt);
    }
    return last;
}

void Transform::SetLocalPosition(Vector3 position) {
    Change(_localPosition, position);
}

void Transform::SetLocalRotation(float degrees) {
    Change(_localRotation, degrees);
}

void Transform::SetLocalScale(Vector2 scale) {
    Change(_localScale, scale);
}

Transform::~Transform() {
    Unlink();
}

void Transform::Detach() {
    Changed();
    Unlink();
}

void Transform::Unlink() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    }
    for (Transform* child : _children) {
        child->_parent = nullptr;
        // Its world pose may have moved; the world hears of it with its next change (this may
        // run while the world is taken down).
        child->_changedAt = child->_owner.GetWorld().TransformChanges() + 1;
        child->_owner.RefreshActiveInHierarchy();
    }
    _children.clear();
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

float Transform::Rotation() const {
    return _parent ? _parent->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees);
}

Vector2 Transform::WorldScale() const {
    if (!_parent) {
        return _localScale;
    }
    const Vector2 parentScale = _parent->WorldScale();
    return {parentScale.x * _localScale.x, parentScale.y * _localScale.y};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 scale = WorldScale();
    const Vector2 scaled{local.x * scale.x, local.y * scale.y};
    const Vector2 rotated = Rotate(scaled, Rotation());
    const Vector3 origin = Position();
    return {origin.x + rotated.x, origin.y + rotated.y, origin.z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 origin = Position();
    const Vector2 unrotated = Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
    const Vector2 scale = WorldScale();
    Check(scale.x != 0.0f && scale.y != 0.0f, "a transform with zero scale has no inverse");
    return {unrotated.x / scale.x, unrotated.y / scale.y, world.z - origin.z};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    for (Transform* p = parent; p; p = p->_parent) {
        Check(p != this, "a transform cannot become its own ancestor");
    }
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const bool wasActive = _owner.ActiveInHierarchy();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    }
    _owner.RefreshActiveInHierarchy();
    Changed();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Moving under an inactive parent hides the object, moving out shows it: the same enable or
    // disable steps as SetActive.
    if (wasActive != _owner.ActiveInHierarchy()) {
        _owner.GetWorld().HierarchyActivationChanged(_owner, !wasActive);
    }
}

}  // namespace engine
