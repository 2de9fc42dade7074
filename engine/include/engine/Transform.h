#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class GameObject;

/// Position, rotation about z (degrees) and scale of a game object, relative to its parent.
/// World values are computed through the parent chain on every read, so they are never stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& Owner() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale);

    /// World position; z adds up along the parent chain, x and y are rotated and scaled.
    Vector3 Position() const;
    /// Moves the object so that its world position becomes `position`.
    void SetPosition(Vector3 position);
    /// World rotation about z, in degrees.
    float Rotation() const;
    void SetRotation(float degrees);

    /// Maps a point from this transform's local space into world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// Maps a world point into this transform's local space.
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return _parent; }
    /// Re-parents this transform (nullptr: to the root). With `keepWorld` the world position and
    /// rotation stay as they are; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    /// Leaves the hierarchy without moving: used when the object is removed from the world.
    void Detach();
    /// The world's transform change count at the last change of this transform or of one of
    /// its ancestors: while the world's count has not passed it, the world pose stands.
    std::uint64_t LastChange() const;

private:
    // The world values and the turn's cosine and sine, as of a LastChange: objects under
    // parents are asked for them many times a frame, each time through the whole chain.
    struct Placement {
        Vector3 Position;
        float Rotation = 0.0f;
        Vector2 Scale;
        float Cos = 1.0f;
        float Sin = 0.0f;
    };
    const Placement& Placed() const;
    Vector2 WorldScale() const;
    void Unlink();
    // Tells the world when a value really changes: writing the same pose again moves nothing.
    template <class T>
    void Change(T& value, T changed);
    void Changed();

    GameObject& _owner;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector2 _localScale{1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _changedAt = 0;
    mutable Placement _placement;
    mutable std::uint64_t _placedAt = 0;
    mutable bool _placed = false;
};

}  // namespace engine
