#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Fixture;

namespace engine {

class Rigidbody2D;

/// A 2D collision shape on its object, attached to the object's own Rigidbody2D or, without one,
/// to a static body of its own. A trigger reports overlaps (begin, stay every physics step, end)
/// to every enabled component on both objects and does not collide.
class Collider2D : public Component {
public:
    bool IsTrigger = false;
    /// Centre of the shape relative to the object's position, in the object's local space.
    Vector2 Offset;
    /// Collision layers, as bits: two solid colliders push each other apart only when each
    /// has a layer of the other in its CollidesWith. Trigger reports ignore layers. Read when
    /// the shape is made.
    std::uint16_t Layers = 1;
    std::uint16_t CollidesWith = 0xFFFF;

protected:
    /// Joins the physics world (the shape appears at the next physics step).
    void OnEnable() override;
    /// Leaves the physics world; each overlap it had reports its end at the next step.
    void OnDisable() override;
    /// Runs as it is destroyed: each overlap it still had reports its end at once, while this
    /// collider still exists.
    void OnDestroy() override;

private:
    friend class Physics2D;

    b2Fixture* _fixture = nullptr;
};

/// An axis-aligned (in the object's local space) box.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size{1.0f, 1.0f};
};

/// A circle.
class CircleCollider2D : public Collider2D {
public:
    float Radius = 0.5f;
};

}  // namespace engine
