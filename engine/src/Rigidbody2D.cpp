/*
 * Holds a body's settings and velocity on the component and flags what has changed, while enabling
 * and disabling add it to and remove it from the world's physics.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Physics2D.h"
#include "engine/World.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    _settingsChanged = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    _settingsChanged = true;
}

Vector2 Rigidbody2D::Velocity() const {
    // A velocity that is set but still flagged as changed wins over the body's own, so reading
    // right after SetVelocity gives the new value.
    if (!_body || _velocityChanged) {
        return _velocity;
    }
    const b2Vec2& velocity = _body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    _velocityChanged = true;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    _settingsChanged = true;
}

void Rigidbody2D::OnEnable() {
    GetWorld().Physics().Add(*this);
}

void Rigidbody2D::OnDisable() {
    GetWorld().Physics().Remove(*this);
}

}  // namespace engine
