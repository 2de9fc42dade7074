/*
 * Keeps a tree of poses and works out world placements lazily. Setters store local values and
 * stamp the transform with the world's change count; Placed recomputes only when the newest stamp
 * on the way up to the root differs from the one it was cached under. World setters convert to
 * local values through the parent. Parent and child links are raw pointers that must always be
 * changed on both sides together.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

struct Turn {
    float Cos;
    float Sin;
};

Turn TurnOf(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

Vector2 Rotate(Vector2 v, Turn turn) {
    return {v.x * turn.Cos - v.y * turn.Sin, v.x * turn.Sin + v.y * turn.Cos};
}

Vector2 Rotate(Vector2 v, float degrees) {
    return Rotate(v, TurnOf(degrees));
}

}  // namespace

template <class T>
void Transform::Change(T& value, T changed) {
    // Writing an equal value leaves the stamp alone, so cached placements below stay usable.
    if (!(value == changed)) {
        value = changed;
        Changed();
    }
}

// The count is read after the change is reported, and the caching relies on it being a new number
// for each change.
void Transform::Changed() {
    World& world = _owner.GetWorld();
    world.TransformChanged();
    _changedAt = world.TransformChanges();
}

// A change stamps only the transform itself, not its descendants, so the chain above is searched:
// with own stamp 5 and a parent's 9 the answer is 9, and a placement cached at 5 is stale.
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
    // Without a new stamp, a transform whose own stamp was already the newest would keep a
    // placement worked out under the old parent.
    Changed();
    Unlink();
}

void Transform::Unlink() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    }
    // Children are not destroyed with their parent; they become roots and keep their local values.
    for (Transform* child : _children) {
        child->_parent = nullptr;
        child->Changed();  // its world pose is now its local one
        child->_owner.RefreshActiveInHierarchy();
    }
    _children.clear();
}

const Transform::Placement& Transform::Placed() const {
    const std::uint64_t last = LastChange();
    if (_placed && _placedAt == last) {
        return _placement;
    }
    Placement placed{_localPosition, _localRotation, _localScale};
    if (_parent) {
        // This brings the parent's cache up to date first, so the TransformPoint call below reuses
        // it.
        const Placement& above = _parent->Placed();
        placed.Position = _parent->TransformPoint(_localPosition);
        placed.Rotation = above.Rotation + _localRotation;
        placed.Scale = {above.Scale.x * _localScale.x, above.Scale.y * _localScale.y};
    }
    const Turn turn = TurnOf(placed.Rotation);
    placed.Cos = turn.Cos;
    placed.Sin = turn.Sin;
    _placement = placed;
    _placedAt = last;
    _placed = true;
    return _placement;
}

Vector3 Transform::Position() const {
    return _parent ? Placed().Position : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

float Transform::Rotation() const {
    return _parent ? Placed().Rotation : _localRotation;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees);
}

Vector2 Transform::WorldScale() const {
    return _parent ? Placed().Scale : _localScale;
}

// Scales, then turns, then moves: with origin (10, 0), rotation 90 and scale 2, the local point
// (1, 0) lands at (10, 2). Depth is only added.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Placement& placed = Placed();
    const Vector2 scaled{local.x * placed.Scale.x, local.y * placed.Scale.y};
    const Vector2 rotated = Rotate(scaled, Turn{placed.Cos, placed.Sin});
    const Vector3& origin = placed.Position;
    return {origin.x + rotated.x, origin.y + rotated.y, origin.z + local.z};
}

// Undoes the steps of TransformPoint in reverse order, so in the same example (10, 2) turns back
// to (2, 0) and divides to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 origin = Position();
    const Vector2 unrotated = Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
    const Vector2 scale = WorldScale();
    Check(scale.x != 0.0f && scale.y != 0.0f, "a transform with zero scale has no inverse");
    return {unrotated.x / scale.x, unrotated.y / scale.y, world.z - origin.z};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Checked before any link changes, starting with the new parent itself; a cycle would make the
    // upward walks endless.
    for (Transform* p = parent; p; p = p->_parent) {
        Check(p != this, "a transform cannot become its own ancestor");
    }
    // The world pose depends on the old parent, so it must be read before the links change.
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
    // The chain above is now another one, so the cached placement must not survive even if the
    // local values stay the same.
    Changed();
    // Only position and rotation are kept; the local scale stays, so the world scale follows the
    // new parent.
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
