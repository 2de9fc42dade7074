#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, velocity and collisions
    Kinematic,  // moved by its velocity or by code only
    Static,     // never moves by itself
};

/// A 2D physics body for its object. Bodies are created and destroyed between physics steps,
/// never inside one; settings made before that apply when the body is created.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return _bodyType; }
    /// Takes effect at the next physics step.
    void SetBodyType(RigidbodyType2D type);
    float GravityScale() const { return _gravityScale; }
    /// Takes effect at the next physics step.
    void SetGravityScale(float scale);
    /// The live body's velocity; before the body exists, or while a new one waits for the next
    /// step, the velocity last set.
    Vector2 Velocity() const;
    /// Takes effect at the next physics step, or when the body is created.
    void SetVelocity(Vector2 velocity);
    bool FreezeRotation() const { return _freezeRotation; }
    /// Takes effect at the next physics step.
    void SetFreezeRotation(bool freeze);

    /// The Box2D body, or nullptr before the physics world has created it.
    b2Body* Body() const { return _body; }

protected:
    /// Joins the physics world (the body appears at the next physics step).
    void OnEnable() override;
    /// Leaves the physics world; the object stops moving by physics.
    void OnDisable() override;

private:
    friend class Physics2D;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1.0f;
    Vector2 _velocity;
    bool _freezeRotation = false;
    bool _settingsChanged = false;  // type, gravity scale or rotation freeze since the last step
    bool _velocityChanged = false;
    b2Body* _body = nullptr;
};

}  // namespace engine
